/*
 * Connects the core layer's number printing to the unit table through one stateless adapter.
 */
#include "game/config/BigNumberSuffixes.h"

#include "game/config/AutoCsvReaderManager.h"
#include "game/core/hooks/CoreHooks.h"

std::string BigNumberSuffix(int unitCount) {
    if (unitCount < 1) return {};
    const auto& rows = AutoCsvReaderManager::Instance().BigNumberUnitCSVAutoModelList();
    if (static_cast<std::size_t>(unitCount) > rows.size()) return {};
    // Three units read rows[2]; the checks above keep the index in range.
    return rows[static_cast<std::size_t>(unitCount) - 1].big_number_unit;
}

namespace {

class TableUnitSuffixes : public UnitSuffixes {
public:
    std::string UnitSuffix(int unitCount) const override { return BigNumberSuffix(unitCount); }
};

}  // namespace

void InstallBigNumberSuffixes() {
    // Static, so the pointer given to the hook outlives this call.
    static TableUnitSuffixes suffixes;
    CoreHooks::unitSuffixes.Install(&suffixes);
}
