/*
 * Registers the task window, its two row components, the task button and the bot's claiming skill
 * with the feature registrar.
 */
#include "game/features/tasks/TaskFeature.h"

#include "game/features/Feature.h"
#include "game/features/tasks/TaskBtn.h"
#include "game/features/tasks/TaskItem.h"
#include "game/features/tasks/TaskSkill.h"
#include "game/features/tasks/TaskView.h"

using engine::MemberReader;
using engine::TemplateContext;

void RegisterTaskFeature(FeatureRegistrar& r) {
    r.Window<TaskView>(WindowID::TaskView, "TaskView", "Windows/TaskView");
    // The row components have no template members to read, so they pass no reader; the button
    // below reads four.
    r.Component<DailyChallengeItem>("DailyChallengeItem", nullptr);
    r.Component<AchievementItem>("AchievementItem", nullptr);
    r.Component<TaskBtn>("TaskBtn", [](TaskBtn& btn, MemberReader& p, TemplateContext&) {
        p.Read("_Icon", btn._Icon);
        p.Read("_LevelBadge", btn._LevelBadge);
        p.Read("_LevelLabel", btn._LevelLabel);
        p.Read("_RedPoint", btn._RedPoint);
    });
    r.Skill<TaskSkill>();
}
