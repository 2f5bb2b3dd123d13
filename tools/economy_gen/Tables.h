#pragma once
// Every table of resources/CSVChart, built from the economy formulas and the feature designs.
#include <string>
#include <vector>

namespace economy_gen {

// One CSV table in the game's dialect: header line, a type line the reader skips, data rows.
struct CsvTable {
    std::string name;  // file name without extension ("FoodInfo", "milestone")
    std::vector<std::string> columns;
    std::vector<std::string> types;
    std::vector<std::vector<std::string>> rows;

    // The file text: LF line ends, a final LF, no quoting (cells never hold commas).
    std::string Render() const;
};

// All tables in file-name order.
std::vector<CsvTable> BuildAllTables();

}  // namespace economy_gen
