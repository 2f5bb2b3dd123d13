/*
 * Fills the lucky wheel's help window from the reward table and the base configuration. Each show
 * destroys the old rows and makes new ones, then writes the refill texts and binds the OK button.
 * A table or configuration that cannot be loaded leaves its part of the window empty, and the
 * window still opens and can be closed.
 */
#include "game/features/turntable/TurnTableInfoView.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Templates.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/widgets/UIButton.h"
#include "engine/ui/widgets/UIGrid.h"
#include "game/config/AutoCsvReaderManager.h"
#include "game/config/BaseConfigManager.h"
#include "game/config/CsvLoadError.h"
#include "game/core/Debugger.h"
#include "game/features/turntable/TurnTableView.h"
#include "game/rewards/TurnTableHandler.h"
#include "game/ui/facade/GameUIUtils.h"
#include "game/ui/localization/TableText.h"
#include "game/ui/localization/TextKey.h"
#include "game/ui/localization/UILocalize.h"

#include <fmt/format.h>

#include <algorithm>

using engine::GameObject;


std::string TurnTableInfoView::HoursText(const std::vector<int>& hours) {
    std::string text;
    for (int hour : hours) {
        if (!text.empty()) text += ", ";
        // Hours are padded to two digits, so 8 and 20 give "08:00, 20:00". An empty list gives an
        // empty text, which FillConfig treats as nothing to show.
        text += fmt::format("{:02}:00", hour);
    }
    return text;
}

void TurnTableInfoView::OnShowWindow(ContextPtr) {
    FillRows();
    FillConfig();
    if (auto* ok = FindPart<engine::UIButton>(OK_BUTTON)) {
        // This runs on every show, so the old handler is removed first; otherwise each show would
        // add one more close call.
        ok->onClick.clear();
        ok->onClick.push_back([] { GameUIUtils::CloseWindow(WindowID::TurnTableInfoView); });
    }
}

void TurnTableInfoView::FillRows() {
    GameObject* parent = FindObject(ROWS);
    if (!parent) {
        Debugger::LogError("TurnTableInfoView has no '" + std::string(ROWS) + "' object");
        return;
    }
    for (auto& old : rows) {
        // The rows are held by weak references, so one that is already gone is skipped.
        if (GameObject* object = old.get()) GameObject::Destroy(*object);
    }
    rows.clear();
    std::vector<LuckyWheelCSVAutoModel> table;
    try {
        table = AutoCsvReaderManager::Instance().LuckyWheelCSVAutoModelList();
    } catch (const CsvLoadError&) {
        // Logged by the table reader; no rows to show.
    }
    // The chances are worked out for the whole table at once because they have to add up to 100%.
    // Entry i belongs to table row i, so the two lists must keep the same order.
    const std::vector<int> tenths = TurnTableHandler::ChanceTenths(table);
    for (std::size_t i = 0; i < table.size(); ++i) {
        GameObject* row = engine::Templates::Instantiate(ROW_TEMPLATE, parent);
        if (!row) return;  // logged by the template reader
        row->name = "OddsRow" + std::to_string(table[i].wheel_reward_id);
        GameObject* iconObject = row->FindInChildren("Icon");
        if (auto* icon = iconObject ? iconObject->GetComponent<engine::UISprite>() : nullptr) {
            // The template's square gives the size; the picture keeps its proportions in it.
            const float side = static_cast<float>(std::max(icon->width, icon->height));
            if (const char* sprite = TurnTableView::SlotSprite(table[i].LuckyWheelRewardType())) {
                // ShowSlotIcon changes the sprite's size, so the template's square has to be
                // measured before this call.
                TurnTableView::ShowSlotIcon(*icon, sprite, side);
            }
        }
        GameObject* descObject = row->FindInChildren("Desc");
        if (auto* desc = descObject ? descObject->GetComponent<engine::UILabel>() : nullptr)
            TableText::Set(*desc, "LuckyWheel", "reward_desc", table[i].wheel_reward_id, table[i].reward_desc);
        GameObject* chanceObject = row->FindInChildren("Chance");
        if (auto* chance = chanceObject ? chanceObject->GetComponent<engine::UILabel>() : nullptr) {
            chance->text = TurnTableHandler::PercentText(tenths[i]);
        }
        rows.emplace_back(row);
    }
    // The layout runs once, after the last row is in place.
    if (auto* grid = parent->GetComponent<engine::UIGrid>()) grid->Reposition();
}

void TurnTableInfoView::FillConfig() {
    auto& config = BaseConfigManager::Instance();
    std::string hours, spins;
    // The hours are read first, so if only the spin count fails to load, the refill hours are
    // still shown.
    try {
        hours = HoursText(config.SpinResetTime());
        spins = std::to_string(config.SpinResetAddTimes());
    } catch (const CsvLoadError& error) {
        Debugger::LogError(std::string("lucky wheel help: ") + error.what());
    }
    if (auto* label = FindPart<engine::UILabel>(REFILL_LABEL)) {
        // Clearing the label keeps the template's own text from showing when there is no value to
        // put in it.
        if (hours.empty()) label->text.clear();
        else UILocalize::Set(*label, TextKey::SpinRefillHours, REFILL_FORMAT, {hours});
    }
    if (auto* label = FindPart<engine::UILabel>(SPINS_LABEL)) {
        if (spins.empty()) label->text.clear();
        else UILocalize::Set(*label, TextKey::SpinRefillCount, SPINS_FORMAT, {spins});
    }
}
