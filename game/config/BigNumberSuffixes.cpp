/*
 * Looks up suffixes by position in the unit table.
 */
#include "game/config/BigNumberSuffixes.h"

#include "game/config/AutoCsvReaderManager.h"
#include "game/core/types/BigNumber.h"

std::string BigNumberSuffix(int unitCount) {
    if (unitCount < 1) return {};
    const auto& rows = AutoCsvReaderManager::Instance().BigNumberUnitCSVAutoModelList();
    // The count is positive here, so the cast keeps its value; with 3 rows, 3 reads rows[2] and 4
    // returns empty text.
    if (static_cast<std::size_t>(unitCount) > rows.size()) return {};
    return rows[static_cast<std::size_t>(unitCount) - 1].big_number_unit;
}

void InstallBigNumberSuffixes() { BigNumber::SetUnitSuffixProvider(BigNumberSuffix); }
