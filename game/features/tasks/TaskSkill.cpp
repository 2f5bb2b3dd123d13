/*
 * Works out the bot's next move for claiming task rewards. WaitingClaim names the main screen
 * button worth pressing, and WorkWindow gives one move per call inside the open window. Each call
 * looks at the window's objects afresh; the scroll count in the bot context carries over between
 * calls.
 */
#include "game/features/tasks/TaskSkill.h"

#include "engine/core/GameObject.h"
#include "game/features/bot/BotReach.h"
#include "game/features/tasks/TaskBtn.h"
#include "game/features/tasks/TaskItem.h"
#include "game/features/tasks/TaskView.h"

using engine::GameObject;
using engine::Vector3;

const char* TaskSkill::WaitingClaim(UIWindowBase& mainView) {
    GameObject* object = BotReach::FindActiveNamed(mainView.gameObject(), "TaskBtn");
    auto* button = object ? object->GetComponent<TaskBtn>() : nullptr;
    return button && button->IsUnlocked() && button->IsRedPointShown() ? "TaskBtn" : nullptr;
}

BotMove TaskSkill::WorkWindow(UIWindowBase& window, BotContext& bot) {
    auto* view = window.ID() == WindowID::TaskView ? dynamic_cast<TaskView*>(&window) : nullptr;
    if (!view || !window.gameObject().activeInHierarchy()) return BotMove::Pass();
    const bool daily = view->IsDailyTabSelected();
    GameObject* grid = view->FindObject(daily ? TaskView::DAILY_GRID : TaskView::ACHIEVEMENT_GRID);
    bool hidden = false;
    if (grid) {
        for (const auto& row : grid->children()) {
            if (row->isDestroyed()) continue;
            GameObject* receive = row->FindInChildren(TaskItemBase::RECEIVE_BTN);
            if (!receive || !receive->activeInHierarchy()) continue;
            if (auto point = BotReach::TouchPoint(*receive)) {
                ++bot.tally.taskClaims;
                return BotMove::Tap(*point);
            }
            // An active receive button without a touch point counts as out of reach, which makes
            // the list worth scrolling.
            hidden = true;
        }
    }
    // After six drags the count is reset and the other tab gets its turn, even if a button is
    // still out of reach.
    if (hidden && bot.scrolls < 6) {
        if (auto centre = BotReach::ScrollCentre(view->FindObject(daily ? "DailyScrollView" : "AchievementScrollView"))) {
            ++bot.scrolls;
            // Dragging from 250 below the centre to 250 above it pulls lower rows into view.
            return BotMove::Drag(*centre + Vector3{-300, -250, 0}, *centre + Vector3{-300, 250, 0});
        }
    }
    bot.scrolls = 0;
    // The other tab has something to claim.
    GameObject* otherPoint = view->FindObject(daily ? TaskView::ACHIEVEMENT_RED_POINT : TaskView::DAILY_RED_POINT);
    if (otherPoint && otherPoint->activeInHierarchy()) {
        if (GameObject* tab = view->FindObject(daily ? TaskView::ACHIEVEMENT_TAB : TaskView::DAILY_TAB)) {
            return BotMove::TapOr(BotReach::TouchPoint(*tab));
        }
    }
    return BotMove::Pass();
}
