/*
 * Builds the two task lists and keeps them in step with TaskManager. The first show binds the
 * clicks and makes the rows; each show then applies the selected tab and sets the red points from
 * the reached goals. After that, completion messages change single rows, found again by the names
 * Build gave them, so the row names are the link between a message and its row.
 */
#include "game/features/tasks/TaskView.h"

#include "engine/core/GameObject.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/widgets/UIGrid.h"
#include "engine/ui/widgets/UIScrollView.h"
#include "game/core/Debugger.h"
#include "game/features/tasks/TaskItem.h"
#include "game/progress/TaskManager.h"
#include "game/registry/InstanceManager.h"
#include "game/runtime/sound/SoundManager.h"
#include "game/ui/facade/GameUIUtils.h"

using engine::GameObject;
using Message::MessageName;

namespace {

// Gives null while there is no InstanceManager, so callers check the result before using it.
TaskManager* Tasks() { return InstanceManager::HasInstance() ? InstanceManager::Instance().TaskManager() : nullptr; }

}  // namespace

std::string TaskView::ChallengeRowName(int id) { return "Challenge" + std::to_string(id); }
std::string TaskView::AchievementRowName(AchievementType kind) {
    return "Achievement" + std::to_string(static_cast<int>(kind));
}

GameObject* TaskView::ChallengeRow(int id) const {
    GameObject* grid = FindObject(DAILY_GRID);
    GameObject* row = grid ? grid->FindChild(ChallengeRowName(id)) : nullptr;
    // A row already marked destroyed counts as none, so a message that comes in later neither
    // fills nor destroys it again.
    return row && !row->isDestroyed() ? row : nullptr;
}

GameObject* TaskView::AchievementRow(AchievementType kind) const {
    GameObject* grid = FindObject(ACHIEVEMENT_GRID);
    GameObject* row = grid ? grid->FindChild(AchievementRowName(kind)) : nullptr;
    return row && !row->isDestroyed() ? row : nullptr;
}

void TaskView::OnShowWindow(ContextPtr) {
    // Rows and click handlers are made on the first show only. Later shows keep the rows and the
    // tab that was selected last.
    if (!built) {
        built = true;
        BindClick(DAILY_TAB, [this] { SelectTab(true); });
        BindClick(ACHIEVEMENT_TAB, [this] { SelectTab(false); });
        BindClick(CLOSE_BUTTON, [] { GameUIUtils::CloseWindow(WindowID::TaskView); });
        Build();
    }
    ShowTab();
    RefreshRedPoints();
}

void TaskView::Build() {
    TaskManager* tasks = Tasks();
    if (!tasks) return;
    GameObject* dailyGrid = FindObject(DAILY_GRID);
    GameObject* achievementGrid = FindObject(ACHIEVEMENT_GRID);
    // Both grids are checked before any row is made, so the window never ends up with just one of
    // its lists filled.
    if (!dailyGrid || !achievementGrid) {
        Debugger::LogError("TaskView has no grids to hold its rows");
        return;
    }
    auto addRow = [](GameObject& grid, const std::string& name) -> GameObject* {
        GameObject* row = engine::Templates::Instantiate(ITEM_TEMPLATE, &grid);
        if (!row) {
            Debugger::LogError(std::string("TaskView could not load ") + ITEM_TEMPLATE);
            return nullptr;
        }
        row->name = name;
        return row;
    };
    for (const auto& challenge : tasks->OpenChallenges()) {
        GameObject* row = addRow(*dailyGrid, ChallengeRowName(challenge.challenge_id));
        // Stopping at the first failed row logs one error instead of one for every row.
        if (!row) return;
        // The template carries both row components, so the one for the other list is disabled
        // before this one fills the shared labels and button.
        if (auto* other = row->GetComponent<AchievementItem>()) other->enabled = false;
        if (auto* item = row->GetComponent<DailyChallengeItem>()) item->Fill(challenge);
    }
    for (const auto& [kind, achievement] : tasks->CurrentAchievements()) {
        GameObject* row = addRow(*achievementGrid, AchievementRowName(kind));
        if (!row) return;
        if (auto* other = row->GetComponent<DailyChallengeItem>()) other->enabled = false;
        if (auto* item = row->GetComponent<AchievementItem>()) item->Fill(achievement);
    }
    Reposition(DAILY_GRID);
    Reposition(ACHIEVEMENT_GRID);
}

void TaskView::Reposition(const char* name) {
    GameObject* grid = FindObject(name);
    if (auto* layout = grid ? grid->GetComponent<engine::UIGrid>() : nullptr) layout->Reposition();
    // Back to the top of the list, and within it if it got shorter.
    for (GameObject* o = grid; o; o = o->parent()) {
        // The search starts at the grid itself and goes up through its parents, stopping at the
        // nearest scroll view.
        if (auto* scroll = o->GetComponent<engine::UIScrollView>()) {
            scroll->RestrictWithinBounds(true);
            break;
        }
    }
}

void TaskView::SelectTab(bool daily) {
    // A click on the tab already shown does nothing, not even the click sound.
    if (daily == dailySelected) return;
    SoundManager::Instance().PlayButtonClickMusic();
    dailySelected = daily;
    ShowTab();
}

void TaskView::ShowTab() {
    auto show = [this](const char* name, bool shown) {
        if (GameObject* object = FindObject(name)) object->SetActive(shown);
    };
    show(DAILY_PANEL, dailySelected);
    show(DAILY_SELECTED, dailySelected);
    show(ACHIEVEMENT_PANEL, !dailySelected);
    show(ACHIEVEMENT_SELECTED, !dailySelected);
    // White reads on the orange of the chosen tab only; the other one gets dark text.
    auto paint = [this](const char* tab, bool chosen) {
        GameObject* object = FindObject(tab);
        GameObject* found = object ? object->FindInChildren(TAB_LABEL) : nullptr;
        auto* label = found ? found->GetComponent<engine::UILabel>() : nullptr;
        if (!label) return;
        // The first label painted still has the template's look, so its colour and effect are kept
        // before the lines below overwrite them. Both tabs use this one saved look when chosen;
        // reading it later could pick up the idle colour instead.
        if (!tabTextChosen) {
            tabTextChosen = label->color;
            tabEffectChosen = label->effect;
        }
        label->color = chosen ? *tabTextChosen : engine::Color::FromHex(TAB_IDLE_TEXT).value_or(engine::Color::Black());
        label->effect = chosen ? tabEffectChosen : engine::LabelEffect::None;
    };
    paint(DAILY_TAB, dailySelected);
    paint(ACHIEVEMENT_TAB, !dailySelected);
}

// Without a task manager both points are switched off.
void TaskView::RefreshRedPoints() {
    TaskManager* tasks = Tasks();
    if (GameObject* point = FindObject(DAILY_RED_POINT)) point->SetActive(tasks && !tasks->DailyChallengeReachGoalRecord().empty());
    if (GameObject* point = FindObject(ACHIEVEMENT_RED_POINT)) point->SetActive(tasks && !tasks->AchievementReachGoalRecord().empty());
}

std::vector<MessageName>& TaskView::AddMessage() {
    notifyList.push_back(MessageName::OnDailyChallegeComplete);
    notifyList.push_back(MessageName::OnAchievementComplete);
    return notifyList;
}

void TaskView::HandleMessage(const Message::MessageBody& message) {
    TaskManager* tasks = Tasks();
    if (!tasks || message.Count() == 0) return;
    if (message.name == MessageName::OnDailyChallegeComplete) {
        // The first message value is the challenge id here and the achievement kind in the other
        // branch. The list is laid out again to close the gap the row leaves.
        if (GameObject* row = ChallengeRow(message.Get<int>(0))) GameObject::Destroy(*row);
        Reposition(DAILY_GRID);
        if (tasks->DailyChallengeReachGoalRecord().empty()) {
            if (GameObject* point = FindObject(DAILY_RED_POINT)) point->SetActive(false);
        }
    } else if (message.name == MessageName::OnAchievementComplete) {
        const auto kind = message.Get<AchievementType>(0);
        GameObject* row = AchievementRow(kind);
        const auto& current = tasks->CurrentAchievements();
        const auto next = current.find(kind);
        // CurrentAchievements must already be past the claimed goal when this message arrives, or
        // the row would be filled with the old goal again. A refilled row keeps its place, so the
        // grid needs no new layout.
        if (row && next != current.end()) {
            if (auto* item = row->GetComponent<AchievementItem>()) item->Fill(next->second);
        } else if (row) {
            GameObject::Destroy(*row);
            Reposition(ACHIEVEMENT_GRID);
        }
        // The point stays on while another reached achievement waits. This handler only turns
        // points off; showing the window is what turns them on.
        if (tasks->AchievementReachGoalRecord().empty()) {
            if (GameObject* point = FindObject(ACHIEVEMENT_RED_POINT)) point->SetActive(false);
        }
    }
}
