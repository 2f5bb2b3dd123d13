#pragma once
// The invest window: one InvestItem per InvestInfo row, made from "SubItems/InvestItem" under the
// "Grid" object when the window starts; "CloseBtn" closes it.
#include "engine/core/Lifetime.h"
#include "game/ui/base/WindowBase.h"

#include <vector>

class InvestItem;

class InvestView : public WindowBase {
public:
    static constexpr const char* ITEM_TEMPLATE = "SubItems/InvestItem";
    static constexpr const char* GRID = "Grid";
    static constexpr const char* CLOSE_BUTTON = "CloseBtn";

    void OnStartWindow() override;
    void OnShowWindow(ContextPtr baseWindowContextData) override;

    // The rows, in table order.
    std::vector<InvestItem*> Items() const;

private:
    std::vector<engine::WeakRef<engine::GameObject>> items;
};
