/*
 * Picks the dish level of a quick buy, checks money and space, and buys. The preferred level is
 * cached in currentQuickBuyLevel and recomputed at construction and after a buy, while the level
 * really offered is worked out on each call because it depends on the balance and the board.
 * Prices come from FoodDataManager, which the constructor already needs when the table has rows.
 */
#include "game/board/QuickBuyHandler.h"

#include "game/board/BoxManager.h"
#include "game/board/FoodDataManager.h"
#include "game/board/PlateManager.h"
#include "game/config/AutoCsvReaderManager.h"
#include "game/economy/MoneyDataManager.h"
#include "game/persistence/LocalPrefsManager.h"
#include "game/registry/InstanceManager.h"

#include <algorithm>
#include <cmath>

QuickBuyHandler::QuickBuyHandler() : quickBuyBaseModels(AutoCsvReaderManager::Instance().FoodBuyCSVAutoModelList()) {
    UpdateQuickBuyLevel();
}

int QuickBuyHandler::ChooseQuickBuyLevel(int canBuyLevel, int lowLevel, const std::function<BigNumber(int level)>& price) {
    BigNumber best = price(canBuyLevel);
    int chosen = canBuyLevel;
    float exponent = 1.0f;
    for (int level = canBuyLevel - 1; level >= lowLevel; --level) {
        exponent *= 2.0f;
        const float weight = std::pow(1.05f, exponent);
        BigNumber weighted = price(level);
        weighted.Times(static_cast<double>(weight));
        if (best.IsBiggerThan(weighted)) {
            best.SetNumber(weighted);
            chosen = level;
        }
    }
    return chosen;
}

void QuickBuyHandler::UpdateQuickBuyLevel() {
    if (quickBuyBaseModels.empty()) return;
    const int rows = static_cast<int>(quickBuyBaseModels.size());
    // Row 0 belongs to dish level 1. A highest level of 0 also uses row 0, and one beyond the
    // table uses the last row.
    const int index = std::clamp(LocalPrefsManager::Instance().MaxFoodLevel() - 1, 0, rows - 1);
    const auto& row = quickBuyBaseModels[static_cast<std::size_t>(index)];
    currentQuickBuyLevel = ChooseQuickBuyLevel(row.can_buy_food_level, row.quick_buy_min_food_level,
                                               [this](int level) { return GetFoodPrice(level); });
}

bool QuickBuyHandler::NothingEarns() {
    auto& registry = InstanceManager::Instance();
    if (registry.BoxManager() && !registry.BoxManager()->BoxList().empty()) return false;
    for (const auto& [key, piece] : registry.FoodDataManager()->OwnedFoodDic()) {
        // Cash and coin pieces do not count as earning, so a board holding nothing else can still
        // be a stuck one.
        if (piece.Type == FoodType::Food) return false;
    }
    return true;
}

int QuickBuyHandler::CurrentQuickBuyLevel() const {
    MoneyDataManager& money = *InstanceManager::Instance().MoneyDataManager();
    // The board is searched only when the coins fall short. A player who still earns keeps the
    // preferred level and can save up for it.
    if (money.IsMoneyEnough(GetFoodPrice(currentQuickBuyLevel)) || !NothingEarns()) return currentQuickBuyLevel;
    for (int level = currentQuickBuyLevel - 1; level >= 1; --level) {
        if (money.IsMoneyEnough(GetFoodPrice(level))) return level;
    }
    // Not even level 1 is affordable, so the preferred level stands and IsQuickBuyMoneyEnough
    // reports false for it.
    return currentQuickBuyLevel;
}

bool QuickBuyHandler::IsQuickBuyMoneyEnough() {
    return InstanceManager::Instance().MoneyDataManager()->IsMoneyEnough(GetFoodPrice(CurrentQuickBuyLevel()));
}

BigNumber QuickBuyHandler::GetFoodPrice(int level) const { return InstanceManager::Instance().FoodDataManager()->GetFoodPrice(level); }

bool QuickBuyHandler::HasEmptyPos() const { return InstanceManager::Instance().PlateManager()->HasEmptyPos(); }

QuickBuyHandler::QuickBuyResult QuickBuyHandler::QuickBuy() {
    if (!IsQuickBuyMoneyEnough()) return QuickBuyResult::NotEnoughMoney;
    if (!HasEmptyPos()) return QuickBuyResult::NoEmptyPlate;
    InstanceManager::Instance().FoodDataManager()->BuyFoodByLevel(CurrentQuickBuyLevel(), false);
    // The purchase raised the price of the level just bought, so another level may now be the
    // better value.
    UpdateQuickBuyLevel();
    return QuickBuyResult::Bought;
}
