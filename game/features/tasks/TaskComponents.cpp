/*
 * Ties the task window, both row components and the task button to the names that templates use
 * for them.
 */
#include "game/features/tasks/TaskComponents.h"

#include "engine/ui/Templates.h"
#include "game/features/tasks/TaskBtn.h"
#include "game/features/tasks/TaskItem.h"
#include "game/features/tasks/TaskView.h"

using engine::MemberReader;
using engine::TemplateContext;

void RegisterTaskComponents() {
    WindowBase::RegisterWindowType<TaskView>("TaskView");
    // The rows take no reader because they have no template members; they find their parts by the
    // fixed object names in TaskItemBase.
    engine::Templates::Register<DailyChallengeItem>("DailyChallengeItem", nullptr);
    engine::Templates::Register<AchievementItem>("AchievementItem", nullptr);
    engine::Templates::Register<TaskBtn>("TaskBtn", [](TaskBtn& btn, MemberReader& p, TemplateContext&) {
        p.Read("_Icon", btn._Icon);
        p.Read("_LevelBadge", btn._LevelBadge);
        p.Read("_LevelLabel", btn._LevelLabel);
        p.Read("_RedPoint", btn._RedPoint);
    });
}
