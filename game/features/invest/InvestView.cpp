/*
 * Builds the rows when the window starts and then leaves each one to update itself. Every table
 * row becomes an item under the grid, named after its id. The items are held weakly, so Items()
 * returns only those that still exist.
 */
#include "game/features/invest/InvestView.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Templates.h"
#include "engine/ui/widgets/UIButton.h"
#include "engine/ui/widgets/UIGrid.h"
#include "game/config/AutoCsvReaderManager.h"
#include "game/config/CsvLoadError.h"
#include "game/core/Debugger.h"
#include "game/features/invest/InvestItem.h"
#include "game/ui/facade/GameUIUtils.h"

using engine::GameObject;

void InvestView::OnShowWindow(ContextPtr) {
    if (auto* close = FindPart<engine::UIButton>(CLOSE_BUTTON)) {
        // Keeps a window that is shown again from collecting a second close handler.
        close->onClick.clear();
        close->onClick.push_back([] { GameUIUtils::CloseWindow(WindowID::InvestView); });
    }
}

void InvestView::OnStartWindow() {
    GameObject* grid = FindObject(GRID);
    if (!grid) {
        Debugger::LogError("InvestView has no '" + std::string(GRID) + "' object");
        return;
    }
    std::vector<InvestInfoCSVAutoModel> rows;
    try {
        // If the table fails to load, rows stays empty and the loop below has nothing to do.
        rows = AutoCsvReaderManager::Instance().InvestInfoCSVAutoModelList();
    } catch (const CsvLoadError&) {
        // Logged by the table reader; an empty window.
    }
    for (const auto& row : rows) {
        GameObject* object = engine::Templates::Instantiate(ITEM_TEMPLATE, grid);
        if (!object) return;  // logged by the template reader
        object->name = std::to_string(row.invest_id);
        auto* item = object->GetComponent<InvestItem>();
        if (!item) {
            Debugger::LogError(std::string(ITEM_TEMPLATE) + " has no InvestItem component");
            // Removes the item that could not be filled and stops, since the remaining rows would
            // use the same template.
            GameObject::Destroy(*object);
            return;
        }
        item->Init(row);
        items.emplace_back(object);
    }
    // Done once after the loop, when all the rows are in place under the grid.
    if (auto* layout = grid->GetComponent<engine::UIGrid>()) layout->Reposition();
}

std::vector<InvestItem*> InvestView::Items() const {
    std::vector<InvestItem*> list;
    for (const auto& weak : items) {
        if (GameObject* object = weak.get()) {
            if (auto* item = object->GetComponent<InvestItem>()) list.push_back(item);
        }
    }
    return list;
}
