/*
 * Builds the shop list once per window object. Build first makes a model for each table row, then
 * creates a few row objects and gives the wrap container a callback that fills a row whenever it
 * is assigned a new index. Rows keep pointers into the models vector, so the vector must not grow
 * or be rebuilt once rows are filled.
 */
#include "game/features/shop/ShopView.h"

#include "engine/core/GameObject.h"
#include "engine/ui/widgets/UIScrollView.h"
#include "engine/ui/widgets/UIWrapContent.h"
#include "game/board/FoodDataManager.h"
#include "game/config/AutoCsvReaderManager.h"
#include "game/config/CsvLoadError.h"
#include "game/core/Debugger.h"
#include "game/features/shop/ShopItem.h"
#include "game/persistence/LocalPrefsManager.h"
#include "game/registry/InstanceManager.h"
#include "game/ui/facade/GameUIUtils.h"

#include <cstdlib>

using engine::GameObject;

void ShopView::OnShowWindow(ContextPtr) {
    // A second showing of the same object would otherwise add the rows and the close handler
    // again.
    if (built) return;
    built = true;
    BindClick(CLOSE_BUTTON, [] { GameUIUtils::CloseWindow(WindowID::ShopView); });
    Build();
}

void ShopView::Build() {
    if (!InstanceManager::HasInstance()) return;
    const FoodDataManager* food = InstanceManager::Instance().FoodDataManager();
    std::vector<FoodBuyCSVAutoModel> rows;
    try {
        rows = AutoCsvReaderManager::Instance().FoodBuyCSVAutoModelList();
    } catch (const CsvLoadError&) {
        return;  // logged by the table reader
    }
    const int maxLevel = LocalPrefsManager::Instance().MaxFoodLevel();
    // Turns a level into a table index: level 7 reads row 6. Level 0, before any dish is made, is
    // raised to 1 and reads row 0.
    const std::size_t at = static_cast<std::size_t>(std::max(maxLevel, 1) - 1);
    // A level past the end of the table gives 0, which leaves every dish locked.
    const int canBuy = at < rows.size() ? rows[at].can_buy_food_level : 0;
    models.clear();
    models.reserve(rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        ShopItemInfoModel model;
        model.Level = static_cast<int>(i) + 1;
        // The index is zero-based, so a canBuy of 3 unlocks indices 0 to 2, which are levels 1 to
        // 3.
        model.IsUnlock = static_cast<int>(i) < canBuy;
        if (model.IsUnlock && food) model.FoodPrice = food->GetFoodPrice(model.Level);
        model.SpeedProgress = rows[i].food_speed_num;
        model.ProfitProgress = rows[i].food_profit_num;
        models.push_back(model);
    }

    GameObject* grid = FindObject(GRID);
    auto* wrap = grid ? grid->GetComponent<engine::UIWrapContent>() : nullptr;
    if (!wrap) {
        Debugger::LogError("ShopView has no wrap container for its rows");
        return;
    }
    for (int i = 0; i < WrapContentMaxNum; ++i) {
        GameObject* row = engine::Templates::Instantiate(ITEM_TEMPLATE, grid);
        if (!row) {
            Debugger::LogError(std::string("ShopView could not load ") + ITEM_TEMPLATE);
            return;
        }
        row->name = std::to_string(i + 1);
        // Rows are stacked downwards, one itemSize apart: with a size of 100 they sit at 0, -100,
        // -200, -300 and -400.
        row->transform().localPosition = {0, -wrap->itemSize * static_cast<float>(i), 0};
    }
    // Indices run downwards from 0, so twenty levels give the range -19 to 0.
    wrap->minIndex = 1 - static_cast<int>(models.size());
    wrap->maxIndex = 0;
    engine::WeakRef<ShopView> self(this);
    wrap->onInitializeItem = [self](GameObject& item, int, int realIndex) {
        ShopView* view = self.get();
        if (!view) return;
        // The index is zero or negative, so its absolute value is the place in the models: -6
        // becomes 6, named "7" and showing level 7.
        const std::size_t index = static_cast<std::size_t>(std::abs(realIndex));
        item.name = std::to_string(index + 1);
        // With fewer levels than row objects, a surplus row has no model to show and is left
        // unfilled.
        if (index >= view->models.size()) return;
        if (auto* shopItem = item.GetComponent<ShopItem>()) shopItem->Fill(view->models[index]);
    };
    // Comes after the range and the callback are set, since laying out the rows relies on both.
    wrap->SortBasedOnScrollMovement();
    if (GameObject* scroll = FindObject(SCROLL_VIEW)) {
        if (auto* view = scroll->GetComponent<engine::UIScrollView>()) view->ResetPosition();
    }
}
