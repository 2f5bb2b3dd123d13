/*
 * Tests single values of a table row against a closed range and describes the fault when one lies
 * outside. RewardKind and DishLevel only choose the bounds; InRange decides and words the message.
 */
#include "game/config/CsvRowFault.h"

#include "game/config/AutoCsvReaderManager.h"
#include "game/config/CsvLoadError.h"
#include "game/core/types/RewardType.h"

namespace CsvRowChecks {

std::optional<CsvRowFault> InRange(const char* column, int value, int first, int last, const char* what) {
    if (value >= first && value <= last) return std::nullopt;
    return CsvRowFault{column, std::to_string(value),
                       std::to_string(value) + " is not " + what + " (" + std::to_string(first) + " to " + std::to_string(last) + ")"};
}

std::optional<CsvRowFault> RewardKind(const char* column, int value) {
    // A reward kind placed after AmazonCard in the enum is refused until this upper bound moves
    // with it.
    return InRange(column, value, static_cast<int>(RewardType::Null), static_cast<int>(RewardType::AmazonCard), "a reward kind");
}

std::optional<CsvRowFault> DishLevel(const char* column, int value) {
    // The row count of the food table serves as the highest level: with 40 rows, 1 and 40 pass
    // while 0 and 41 are faults.
    int levels = 0;
    try {
        levels = static_cast<int>(AutoCsvReaderManager::Instance().FoodInfoCSVAutoModelList().size());
    } catch (const CsvLoadError&) {
        return std::nullopt;
    }
    return InRange(column, value, 1, levels, "a dish level of the food table");
}

}  // namespace CsvRowChecks
