/*
 * Loads a CSV file into strings and refuses the whole table at the first row that is not as wide
 * as the header, so a valid index from Column fits each row.
 */
#include "server/CsvTable.h"

#include <fstream>
#include <sstream>

namespace devserver {
namespace {

// Empty fields are kept: "a,,b" gives three cells, and an empty line gives one empty cell.
bool SplitRow(const std::string& line, std::vector<std::string>& cells) {
    cells.clear();
    std::string cell;
    for (char c : line) {
        if (c == '"') return false;
        if (c == ',') {
            cells.push_back(cell);
            cell.clear();
        } else if (c != '\r') {
            cell += c;
        }
    }
    cells.push_back(cell);
    return true;
}

}  // namespace

std::optional<CsvTable> CsvTable::Read(const std::string& path, std::string& error) {
    std::ifstream in(path);
    if (!in) {
        error = "cannot read " + path;
        return std::nullopt;
    }
    CsvTable table;
    std::string line;
    if (!std::getline(in, line) || !SplitRow(line, table.header)) {
        error = path + ": no header";
        return std::nullopt;
    }
    std::getline(in, line);  // the types row
    std::vector<std::string> cells;
    // The header and types rows are 1 and 2. Blank lines are skipped but still counted, so the
    // number matches the file's.
    for (int row = 3; std::getline(in, line); ++row) {
        if (line.empty() || line == "\r") continue;
        if (!SplitRow(line, cells) || cells.size() != table.header.size()) {
            error = path + ": row " + std::to_string(row) + " does not fit the header";
            return std::nullopt;
        }
        table.rows.push_back(cells);
    }
    return table;
}

int CsvTable::Column(const std::string& name) const {
    for (std::size_t i = 0; i < header.size(); ++i) {
        if (header[i] == name) return static_cast<int>(i);
    }
    return -1;
}

bool CsvTable::Number(const std::string& text, double& out) {
    std::istringstream in(text);
    in >> out;
    // The whole text has to be used up: "12" passes, while "12x", "12 " and an empty cell do not.
    return !in.fail() && in.eof();
}

}  // namespace devserver
