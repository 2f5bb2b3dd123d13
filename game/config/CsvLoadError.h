#pragma once
// Why a shipped table could not be read: which table, which line of its file (counting from 1,
// 0 when the fault is not on one line), which column, and the offending text. A table that
// throws this is never kept half-loaded; the next access reads it again.
#include <stdexcept>
#include <string>

class CsvLoadError : public std::runtime_error {
public:
    CsvLoadError(std::string table, int line, std::string column, std::string text, std::string reason);

    // Resource path of the table ("CSVChart/FoodInfo").
    const std::string& table() const { return table_; }
    // Line of the file, from 1; 0 when the fault is not tied to a line.
    int line() const { return line_; }
    // Column name, or empty when the fault is not tied to a column.
    const std::string& column() const { return column_; }
    // The text that could not be used (a cell, a line or a key).
    const std::string& text() const { return text_; }
    // What is wrong, without the location ("\"1.5x\" is not a number").
    const std::string& reason() const { return reason_; }

private:
    static std::string Compose(const std::string& table, int line, const std::string& column,
                               const std::string& reason);

    std::string table_;
    int line_;
    std::string column_;
    std::string text_;
    std::string reason_;
};
