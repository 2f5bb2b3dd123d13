/*
 * Chooses a dish level worth buying in the shop and carries the purchase out over several bot
 * moves. Play picks the level through LevelToBuy, keeps it in target_ and taps the shop button;
 * WorkWindow then looks for the row of that level in the open ShopView, dragging the list until
 * its buy button can be touched. A target_ of 0 means there is nothing to buy, and WorkWindow
 * passes.
 */
#include "game/features/shop/ShopSkill.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/board/FoodDataManager.h"
#include "game/board/PlateManager.h"
#include "game/board/QuickBuyHandler.h"
#include "game/config/AutoCsvReaderManager.h"
#include "game/config/CsvLoadError.h"
#include "game/economy/MoneyDataManager.h"
#include "game/features/bot/BotReach.h"
#include "game/features/shop/ShopBtn.h"
#include "game/features/shop/ShopItem.h"
#include "game/features/shop/ShopView.h"
#include "game/persistence/LocalPrefsManager.h"
#include "game/registry/InstanceManager.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

using engine::GameObject;
using engine::Vector3;

// With a quick buy of level 3 at 100, level 4 at 180 has ratio 180 / 100 / 2 = 0.9 and level 5 at
// 320 has 320 / 100 / 4 = 0.8, so 5 is returned. If the coins cover only level 4, the result is 4.
int ShopSkill::BetterShopLevel(int quickLevel, const BigNumber& quickPrice, const BigNumber& coins, int topLevel,
                               const std::function<std::optional<BigNumber>(int)>& price) {
    int best = 0;
    // Starting at 1 with a strict comparison means a level that merely equals the quick buy is not
    // chosen, and between equal ratios the lower level stays.
    double bestRatio = 1;
    for (int level = quickLevel + 1; level <= topLevel; ++level) {
        std::optional<BigNumber> cost = price(level);
        if (!cost) break;  // locked from here on
        // A level beyond the coins is skipped without ending the search, so nothing here depends
        // on prices rising with the level.
        if (!BigNumber(coins).IsBiggerThan(*cost)) continue;
        // Price per quick-buy dish the higher dish is worth.
        const double ratio = BigNumber(*cost).Divide(quickPrice) / std::pow(2.0, level - quickLevel);
        if (ratio < bestRatio) {
            bestRatio = ratio;
            best = level;
        }
    }
    return best;
}

int ShopSkill::LevelToBuy() {
    InstanceManager& registry = InstanceManager::Instance();
    if (!registry.PlateManager()->HasEmptyPos()) return 0;
    const QuickBuyHandler quickBuy;
    const int quickLevel = quickBuy.CurrentQuickBuyLevel();
    std::vector<FoodBuyCSVAutoModel> rows;
    try {
        // If the table cannot be loaded the bot simply does not use the shop.
        rows = AutoCsvReaderManager::Instance().FoodBuyCSVAutoModelList();
    } catch (const CsvLoadError&) {
        return 0;
    }
    // Levels count from 1 and rows from 0, so a highest level of 7 reads row 6, and 0 is treated
    // as 1. Past the end of the table canBuy is 0, which locks every level.
    const std::size_t at = static_cast<std::size_t>(std::max(LocalPrefsManager::Instance().MaxFoodLevel(), 1) - 1);
    const int canBuy = at < rows.size() ? rows[at].can_buy_food_level : 0;
    FoodDataManager* food = registry.FoodDataManager();
    return BetterShopLevel(quickLevel, quickBuy.GetFoodPrice(quickLevel), registry.MoneyDataManager()->CurrentMoney(),
                           static_cast<int>(rows.size()), [&](int level) -> std::optional<BigNumber> {
                               if (level > canBuy) return std::nullopt;
                               return food->GetFoodPrice(level);
                           });
}

BotMove ShopSkill::Play(BotStep step, UIWindowBase& mainView, BotContext& bot) {
    if (step != BotStep::Buy) return BotMove::Pass();
    GameObject* object = BotReach::FindActiveNamed(mainView.gameObject(), "ShopBtn");
    auto* button = object ? object->GetComponent<ShopBtn>() : nullptr;
    if (!button || !button->IsUnlocked()) return BotMove::Pass();
    const int level = LevelToBuy();
    if (!level) return BotMove::Pass();
    auto point = BotReach::VisitButton(mainView, "ShopBtn", BotTiming::IdleVisitGap, lastVisit_);
    if (!point) return BotMove::Pass();
    // Set only once there is a point to tap; the scroll count restarts with it, giving each search
    // its full allowance.
    target_ = level;
    bot.scrolls = 0;
    return BotMove::Tap(*point);
}

BotMove ShopSkill::WorkWindow(UIWindowBase& window, BotContext& bot) {
    auto* view = window.ID() == WindowID::ShopView ? dynamic_cast<ShopView*>(&window) : nullptr;
    if (!view || target_ == 0 || !window.gameObject().activeInHierarchy()) return BotMove::Pass();
    GameObject* grid = view->FindObject(ShopView::GRID);
    if (!grid) return BotMove::Pass();
    for (const auto& row : grid->children()) {
        // ShopView names each row after the level it shows, so comparing names finds the target
        // even though rows are recycled.
        if (row->isDestroyed() || row->name != std::to_string(target_)) continue;
        auto* item = row->GetComponent<ShopItem>();
        GameObject* buy = row->FindInChildren(ShopItem::BUY_BUTTON);
        if (!item || !buy) break;
        if (!item->IsBuyEnabled()) {  // the coins went elsewhere meanwhile
            target_ = 0;
            return BotMove::Pass();
        }
        if (auto point = BotReach::TouchPoint(*buy)) {
            ++bot.tally.shopBuys;
            // Clearing the target together with the tap limits each opening to one purchase.
            target_ = 0;
            return BotMove::Tap(*point);
        }
        // The row exists but its button cannot be touched yet, so the search goes on to the
        // scrolling below.
        break;
    }
    // Not in view yet: scroll down the list, a couple of rows at a time.
    if (bot.scrolls >= 20) {
        // The quick buy gets the board before the shop is tried again.
        target_ = 0;
        lastVisit_ = engine::Time::time();
        return BotMove::Pass();
    }
    auto centre = BotReach::ScrollCentre(view->FindObject(ShopView::SCROLL_VIEW));
    if (!centre) return BotMove::Pass();
    ++bot.scrolls;
    // Each drag covers 400 units, from 200 on one side of the centre to 200 on the other; 20 of
    // them are made before giving up.
    return BotMove::Drag(*centre + Vector3{-300, -200, 0}, *centre + Vector3{-300, 200, 0});
}
