#pragma once
// The food shop: every dish level with its speed and profit bars, buyable up to the number of
// levels that the highest dish level made allows. The list is drawn by five recycled rows
// ("SubItems/ShopFoodItem") in a wrap container: a row at slot p is named |p| + 1 and shows
// level |p| + 1. Closing the window destroys it, so every opening reads the prices anew.
#include "game/features/shop/ShopItemInfoModel.h"
#include "game/ui/base/WindowBase.h"

#include <vector>

class ShopView : public WindowBase {
public:
    static constexpr int WrapContentMaxNum = 5;
    static constexpr const char* ITEM_TEMPLATE = "SubItems/ShopFoodItem";
    // Object names in the template.
    static constexpr const char* GRID = "Grid";
    static constexpr const char* SCROLL_VIEW = "ScrollView";
    static constexpr const char* CLOSE_BUTTON = "CloseBtn";

    const std::vector<ShopItemInfoModel>& Models() const { return models; }

    void OnShowWindow(ContextPtr baseWindowContextData) override;

private:
    void Build();
    std::vector<ShopItemInfoModel> models;
    bool built = false;
};
