/*
 * Puts the place and the reason of a table fault into one message and keeps the parts for the
 * getters.
 */
#include "game/config/CsvLoadError.h"

#include <utility>

// The base class is initialised first, so Compose still sees full strings; the members take them
// over afterwards.
CsvLoadError::CsvLoadError(std::string table, int line, std::string column, std::string text, std::string reason)
    : std::runtime_error(Compose(table, line, column, reason)),
      table_(std::move(table)),
      line_(line),
      column_(std::move(column)),
      text_(std::move(text)),
      reason_(std::move(reason)) {}

std::string CsvLoadError::Compose(const std::string& table, int line, const std::string& column,
                                  const std::string& reason) {
    // "CSVChart/FoodInfo line 7, column "per_circle_time": "1.5x" is not a number"
    std::string message = table.empty() ? std::string("table") : table;
    if (line > 0) message += " line " + std::to_string(line);
    if (!column.empty()) message += std::string(line > 0 ? "," : "") + " column \"" + column + "\"";
    return message + ": " + reason;
}
