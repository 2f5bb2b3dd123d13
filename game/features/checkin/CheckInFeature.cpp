#include "game/features/checkin/CheckInFeature.h"

#include "engine/core/GameObject.h"
#include "game/features/Feature.h"
#include "game/features/checkin/BonusBtn.h"
#include "game/features/checkin/CheckInSkill.h"
#include "game/features/checkin/CheckInView.h"

#include <memory>
#include <string>

void RegisterCheckInFeature(FeatureRegistrar& r) {
    r.Window<CheckInView>(WindowID::CheckInView, "CheckInView", "Windows/CheckInView");
    // The red point is looked up below the button itself: other buttons of the same screen
    // have red points of the same name.
    r.Component("BonusBtn", [](engine::GameObject& object, engine::MemberReader& p,
                                               engine::TemplateContext& ctx) -> std::unique_ptr<engine::Component> {
        auto button = std::make_unique<BonusBtn>();
        if (p.Has("_RedPoint")) {
            std::string name;
            p.Read("_RedPoint", name);
            BonusBtn* target = button.get();
            ctx.Defer([target, &object, name, &ctx] {
                target->_RedPoint = object.FindInChildren(name);
                if (!target->_RedPoint) ctx.Error("_RedPoint: no object '" + name + "' below '" + object.name + "'");
            });
        }
        return button;
    });
    r.Skill<CheckInSkill>();
}
