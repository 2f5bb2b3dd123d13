/*
 * Registers the mysterious box's two windows under their ids and template paths, a sample reward
 * for the reward window, and the reel component with the reader that fills its settings from a
 * template.
 */
#include "game/features/mysterious/MysteriousFeature.h"

#include "game/cashout/MysteriousBoxRewardModel.h"
#include "game/features/Feature.h"
#include "game/features/mysterious/MySteriousRewardAnim.h"
#include "game/features/mysterious/MysteriousRewardView.h"
#include "game/features/mysterious/MysteriousView.h"

#include <memory>

void RegisterMysteriousFeature(FeatureRegistrar& r) {
    r.Window<MysteriousView>(WindowID::MysteriousBoxView, "MysteriousView", "Windows/MysteriousBoxView");
    r.Window<MysteriousRewardView>(WindowID::MysteriousRewardView, "MysteriousRewardView", "Windows/MysteriousRewardView");
    r.Sample(WindowID::MysteriousRewardView, []() -> std::shared_ptr<BaseWindowContextData> {
        // The reward window takes its content from a context model, so the sample has to supply
        // one, here 2.9 in cash.
        auto model = std::make_shared<MysteriousBoxRewardModel>();
        model->RewardType = RewardType::Cash;
        model->RewardNum = 2.9;
        return model;
    });
    r.Component<MySteriousRewardAnim>(
        "MySteriousRewardAnim", [](MySteriousRewardAnim& anim, engine::MemberReader& p, engine::TemplateContext&) {
            // The keys must match the member names in the template exactly. Values not read here,
            // such as speed, keep the defaults from the class.
            p.Read("_CenterOnChild", anim.centerOnChildName);
            p.Read("_Box", anim.boxName);
            p.Read("_Light", anim.lightName);
            p.Read("_Rays1", anim.raysName1);
            p.Read("_Rays2", anim.raysName2);
            p.Read("_CenterItem", anim.centerItemName);
            p.Read("wrapLeftX", anim.wrapLeftX);
            p.Read("wrapToX", anim.wrapToX);
            p.Read("centerPoint", anim.centerPoint);
        });
}
