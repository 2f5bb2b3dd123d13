/*
 * Registers the guide window and the bot skill that treats it as an overlay.
 */
#include "game/features/guide/GuideFeature.h"

#include "game/features/Feature.h"
#include "game/features/guide/GuideSkill.h"
#include "game/features/guide/GuideView.h"

void RegisterGuideFeature(FeatureRegistrar& r) {
    r.Window<GuideView>(WindowID::GuideView, "GuideView", "Windows/GuideView",
                        [](GuideView& view, engine::MemberReader& p, engine::TemplateContext&) {
                            // Both values go straight into the view's public fields, whose
                            // defaults are set in its class.
                            p.Read("maskHalfWidth", view.maskHalfWidth);
                            p.Read("maskHalfHeight", view.maskHalfHeight);
                        });
    r.Skill<GuideSkill>();
}
