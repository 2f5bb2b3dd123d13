#pragma once
// A cell that a converter cannot read. The table reader turns it into a CsvLoadError that says
// where the cell is.
#include <stdexcept>
#include <string>

class CsvFormatError : public std::runtime_error {
public:
    CsvFormatError(std::string text, const std::string& expected);

    // The text that was offered.
    const std::string& text() const { return text_; }
    // What the text should have been ("a number").
    const std::string& expected() const { return expected_; }

private:
    std::string text_;
    std::string expected_;
};
