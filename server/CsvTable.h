#pragma once
// A shipped CSV table as the server reads it: a header row, a types row (skipped) and plain cells.
// The shipped tables quote no cell; a quote is refused rather than misread.
#include <optional>
#include <string>
#include <vector>

namespace devserver {

struct CsvTable {
    std::vector<std::string> header;
    std::vector<std::vector<std::string>> rows;

    // Reads `path`; on failure `error` names the file and row.
    static std::optional<CsvTable> Read(const std::string& path, std::string& error);
    // The index of a column, or -1.
    int Column(const std::string& name) const;
    // A cell as a number; false when it is not one.
    static bool Number(const std::string& text, double& out);
};

}  // namespace devserver
