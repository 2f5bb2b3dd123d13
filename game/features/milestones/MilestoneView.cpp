/*
 * Lays out the milestone window. Showing it loads the table and sorts it by level, then Refresh
 * fills the numbered row objects with the status MilestoneManager reports and sets the progress
 * bar. A claim message runs Refresh again on the rows already loaded. A row's position in the
 * sorted list is also compared with the claim count, so the sorting decides the order of claims.
 */
#include "game/features/milestones/MilestoneView.h"

#include "game/ui/localization/TextKey.h"
#include "game/ui/localization/UILocalize.h"

#include "engine/core/GameObject.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "game/config/AutoCsvReaderManager.h"
#include "game/config/CsvLoadError.h"
#include "game/features/milestones/MilestoneItemView.h"
#include "game/features/reward/RewardText.h"
#include "game/progress/MilestoneManager.h"
#include "game/registry/InstanceManager.h"
#include "game/ui/facade/GameUIUtils.h"
#include "game/ui/localization/Localization.h"
#include "game/ui/screen/CustomUISprite.h"

#include <algorithm>

using engine::GameObject;
using Message::MessageName;

namespace {

// Replaces the first "{0}" only; a format without one comes back unchanged.
std::string Fill(std::string format, const std::string& value) {
    const std::size_t at = format.find("{0}");
    if (at != std::string::npos) format.replace(at, 3, value);
    return format;
}

MilestoneManager* Milestones() {
    return InstanceManager::HasInstance() ? InstanceManager::Instance().MilestoneManager() : nullptr;
}

}  // namespace

// Measures up to the last reached entry and ignores gaps before it: {1, 1, 0, 0} gives 2 / 4 =
// 0.5, and {1, 0, 1, 0} gives 3 / 4 = 0.75. An empty list gives 0 and avoids dividing by zero.
float MilestoneView::Progress(const std::vector<int>& reached) {
    if (reached.empty()) return 0;
    int last = -1;
    for (std::size_t i = 0; i < reached.size(); ++i) {
        if (reached[i]) last = static_cast<int>(i);
    }
    return static_cast<float>(last + 1) / static_cast<float>(reached.size());
}

// The index counts from 0 but the object names count from 1, so index 2 finds the object numbered
// 3. Returns null when the layout has no such object.
MilestoneItemView* MilestoneView::Item(int index) const {
    GameObject* object = FindObject(Fill(ITEM_NAME, std::to_string(index + 1)));
    return object ? object->GetComponent<MilestoneItemView>() : nullptr;
}

void MilestoneView::OnShowWindow(ContextPtr) {
    // The window can be shown repeatedly, and the close handler is to be added once.
    if (!bound) {
        bound = true;
        BindClick(CLOSE_BUTTON, [] { GameUIUtils::CloseWindow(WindowID::MilestoneView); });
    }
    try {
        rows = AutoCsvReaderManager::Instance().MilestoneCSVAutoModelList();
    } catch (const CsvLoadError&) {
        rows.clear();  // logged by the table reader
    }
    // Refresh relies on this order: the last row supplies the title's reward, and the index must
    // agree with the claim count.
    std::stable_sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a.food_level < b.food_level; });
    Refresh();
}

std::vector<MessageName>& MilestoneView::AddMessage() {
    notifyList.push_back(MessageName::MilestoneReceiveAction);
    return notifyList;
}

void MilestoneView::HandleMessage(const Message::MessageBody& message) {
    if (message.name == MessageName::MilestoneReceiveAction) Refresh();
}

// Rebuilds the whole window from the current claim count; without a manager it leaves everything
// as it was.
void MilestoneView::Refresh() {
    MilestoneManager* milestones = Milestones();
    if (!milestones) return;
    if (auto* title = FindPart<engine::UILabel>(TITLE_LABEL)) {
        const std::string format = Localization::Exists(TITLE_KEY) ? Localization::Get(TITLE_KEY) : TITLE_FORMAT;
        title->text = rows.empty() ? "" : Fill(format, RewardText::PlainDecimal(rows.back().reward_number));
    }
    // Row views the layout has, up to the table's length.
    int slots = 0;
    while (FindObject(Fill(ITEM_NAME, std::to_string(slots + 1)))) ++slots;
    // Counting stopped at the first missing number. With 8 row objects and 5 table rows, 5 are
    // shown and the other 3 hidden; with more table rows than objects, the surplus is not
    // displayed.
    shown = std::min(slots, static_cast<int>(rows.size()));
    const int earliest = milestones->CurrentReceiveCount();
    std::vector<int> reached;
    for (int i = 0; i < slots; ++i) {
        GameObject* object = FindObject(Fill(ITEM_NAME, std::to_string(i + 1)));
        GameObject* level = FindObject(Fill(LEVEL_NAME, std::to_string(i + 1)));
        object->SetActive(i < shown);
        if (level) level->SetActive(i < shown);
        if (i >= shown) continue;
        const MilestoneCSVAutoModel& row = rows[static_cast<std::size_t>(i)];
        const MilestoneItemStatus status = milestones->GetMilestoneItemStatus(row, i);
        // Only shown rows are added, so the bar's full length stands for them alone. Claimed and
        // claimable rows both count as reached.
        reached.push_back(status != MilestoneItemStatus::UnComplete);
        if (auto* item = object->GetComponent<MilestoneItemView>()) {
            // Reads the claim count at the moment of the tap rather than keeping the one from this
            // refresh. It captures only the index, so it does not depend on the window object.
            item->canReceive = [i](const MilestoneItemView&) {
                MilestoneManager* m = Milestones();
                return m && m->CurrentReceiveCount() == i;
            };
            item->Fill(row, status);
            // A later claimable row waits for the earlier ones: its button is grey.
            if (GameObject* button = object->FindInChildren(MilestoneItemView::RECEIVE_BTN)) {
                if (auto* sprite = button->GetComponent<CustomUISprite>()) {
                    // Greying is only the look; the refusal itself comes from canReceive above.
                    // After a claim the next refresh moves the normal look on to the following
                    // row.
                    if (i == earliest) sprite->SetNormal();
                    else sprite->SetGray();
                }
                if (GameObject* words = button->FindInChildren(MilestoneItemView::RECEIVE_LABEL)) {
                    if (auto* label = words->GetComponent<engine::UILabel>()) UILocalize::ShowNotYet(*label, i != earliest);
                }
            }
        }
        if (auto* label = level ? level->GetComponent<engine::UILabel>() : nullptr) {
            UILocalize::Set(*label, TextKey::MilestoneBarLevel, LEVEL_FORMAT, {std::to_string(row.food_level)});
        }
    }
    // Set after the loop, when every shown row has added its entry.
    if (auto* bar = FindPart<engine::UISprite>(PROGRESS_BAR)) bar->fillAmount = Progress(reached);
}
