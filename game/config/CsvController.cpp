/*
 * Holds one file at a time as rows of text cells, read by row and column counted from 0. loadFile
 * must run before the getters find anything, and each load replaces the rows, which ends the life
 * of references from getString.
 */
#include "game/config/CsvController.h"

#include "engine/core/IntegerRead.h"
#include "engine/core/ResetRegistry.h"

#include <fstream>
#include <stdexcept>

std::unique_ptr<CsvController> CsvController::csv;

CsvController& CsvController::GetInstance() {
    if (!csv) {
        csv = std::make_unique<CsvController>();
        // The callback destroys the instance, so references taken earlier must not be used after a
        // reset; the next call builds a new, empty one.
        engine::ResetRegistry::Add([] { csv.reset(); });
    }
    return *csv;
}

void CsvController::loadFile(const std::string& path, const std::string& fileName) {
    // Clearing comes before opening, so a failed load doesn't leave the previous file's rows
    // behind.
    arrayData.clear();
    std::ifstream in(path + "//" + fileName, std::ios::binary);
    if (!in) return;
    std::string line;
    while (std::getline(in, line)) {
        // Binary mode leaves the carriage return of a "\r\n" ending in place, and it would
        // otherwise stick to the last cell.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::vector<std::string> cells;
        std::size_t start = 0;
        for (;;) {
            const std::size_t comma = line.find(',', start);
            cells.push_back(line.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
            if (comma == std::string::npos) break;
            start = comma + 1;
        }
        arrayData.push_back(std::move(cells));
    }
}

const std::string& CsvController::getString(int row, int col) const {
    if (row < 0 || col < 0) throw std::out_of_range("CsvController: negative row or column");
    // Rows may differ in length, so the column is checked against its own row.
    return arrayData.at(static_cast<std::size_t>(row)).at(static_cast<std::size_t>(col));
}

int CsvController::getInt(int row, int col) const {
    const std::string& text = getString(row, col);
    std::string why;
    if (const auto value = engine::IntegerFromText<int>(text, &why)) return *value;
    throw std::invalid_argument("CsvController: row " + std::to_string(row) + ", column " + std::to_string(col) + ": " + why);
}
