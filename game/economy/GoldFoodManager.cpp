/*
 * Caches the one-tap revenue of the row for the highest dish level in the prefs, so that
 * GetRevenueByGoldFood only scales a copy of it. The cache is filled at construction and does not
 * follow the prefs by itself: UpdateOnceClickRevenue must run again after that level rises.
 */
#include "game/economy/GoldFoodManager.h"

#include "game/config/AutoCsvReaderManager.h"
#include "game/core/Debugger.h"
#include "game/persistence/LocalPrefsManager.h"

#include <algorithm>

GoldFoodManager::GoldFoodManager() : goldFoodModels(AutoCsvReaderManager::Instance().GoldFoodCSVAutoModelList()) {
    UpdateOnceClickRevenue();
}

void GoldFoodManager::UpdateOnceClickRevenue() {
    if (goldFoodModels.empty()) return;
    const int maxFoodLevel = LocalPrefsManager::Instance().MaxFoodLevel();
    const int rows = static_cast<int>(goldFoodModels.size());
    // Level 1 is row 0. With 30 rows, level 0 falls back to the first row and level 31 to the
    // last.
    int index = maxFoodLevel - 1;
    if (index < 0 || index >= rows) {
        Debugger::LogError("no gold-food row for dish level " + std::to_string(maxFoodLevel) + "; using the nearest");
        index = std::clamp(index, 0, rows - 1);
    }
    goldFoodOnceClickRevenue.SetNumber(goldFoodModels[static_cast<std::size_t>(index)].OnceClickRevenue());
}

BigNumber GoldFoodManager::GetRevenueByGoldFood(double coeffcient) const {
    BigNumber revenue;
    revenue.SetNumber(goldFoodOnceClickRevenue);
    revenue.Times(coeffcient);
    return revenue;
}
