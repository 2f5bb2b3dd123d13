/*
 * Hands the milestone window, its row component, the main-screen button and the bot skill to the
 * registrar it is given. The button is the one component here with template members to read.
 */
#include "game/features/milestones/MilestoneFeature.h"

#include "game/features/Feature.h"
#include "game/features/milestones/MilestonBtn.h"
#include "game/features/milestones/MilestoneItemView.h"
#include "game/features/milestones/MilestoneSkill.h"
#include "game/features/milestones/MilestoneView.h"

using engine::MemberReader;
using engine::TemplateContext;

void RegisterMilestoneFeature(FeatureRegistrar& r) {
    r.Window<MilestoneView>(WindowID::MilestoneView, "MilestoneView", "Windows/MilestoneView");
    // No reader is given, since the row finds its parts by the constant names in
    // MilestoneItemView.
    r.Component<MilestoneItemView>("MilestoneItemView", nullptr);
    // The strings read here are object names, which MilestonBtn::OnComponentInit later uses to
    // find its parts.
    r.Component<MilestonBtn>("MilestonBtn", [](MilestonBtn& btn, MemberReader& p, TemplateContext&) {
        p.Read("_Icon", btn._Icon);
        p.Read("_LevelLabel", btn._LevelLabel);
        p.Read("_RewardIcon", btn._RewardIcon);
        p.Read("_RewardLabel", btn._RewardLabel);
    });
    r.Skill<MilestoneSkill>();
}
