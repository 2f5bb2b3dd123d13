/*
 * Adds the balloon to the game as a feature: its component with four template members, and the
 * bot's skill. It registers no window, though a tap on the balloon opens RewardView.
 */
#include "game/features/balloon/BalloonFeature.h"

#include "game/features/Feature.h"
#include "game/features/balloon/BallonItem.h"
#include "game/features/balloon/BalloonSkill.h"

using engine::MemberReader;
using engine::TemplateContext;

void RegisterBalloonFeature(FeatureRegistrar& r) {
    r.Component<BallonItem>("BallonItem", [](BallonItem& item, MemberReader& p, TemplateContext&) {
        p.Read("_Ballon", item._Ballon);
        p.Read("HalfWidth", item.HalfWidth);
        p.Read("BobHeight", item.BobHeight);
        p.Read("SweepSeconds", item.SweepSeconds);
    });
    r.Skill<BalloonSkill>();
}
