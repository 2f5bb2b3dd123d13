/*
 * Registers the speed-up window and its button with the registrar.
 */
#include "game/features/speedup/SpeedUpFeature.h"

#include "game/features/Feature.h"
#include "game/features/speedup/SpeedUpBtn.h"
#include "game/features/speedup/SpeedUpView.h"

using engine::MemberReader;
using engine::TemplateContext;

void RegisterSpeedUpFeature(FeatureRegistrar& r) {
    r.Window<SpeedUpView>(WindowID::SpeedUpView, "SpeedUpView", "Windows/SpeedUpView");
    // These reads replace the default object names in the button. OnComponentAwake searches the
    // children by those names, so a name read after it would have no effect.
    r.Component<SpeedUpBtn>("SpeedUpBtn", [](SpeedUpBtn& btn, MemberReader& p, TemplateContext&) {
        p.Read("_Icon", btn._Icon);
        p.Read("_LevelBadge", btn._LevelBadge);
        p.Read("_LevelLabel", btn._LevelLabel);
        p.Read("_RunningBg", btn._RunningBg);
        p.Read("_RunningAnim", btn._RunningAnim);
        p.Read("_TimeLabel", btn._TimeLabel);
        p.Read("_RedPoint", btn._RedPoint);
    });
}
