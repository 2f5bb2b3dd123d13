/*
 * Registers the lucky wheel's two windows, its main screen button and the bot's skill with the
 * feature registrar.
 */
#include "game/features/turntable/TurnTableFeature.h"

#include "game/features/Feature.h"
#include "game/features/turntable/SpinBtn.h"
#include "game/features/turntable/TurnTableInfoView.h"
#include "game/features/turntable/TurnTableView.h"
#include "game/features/turntable/WheelSkill.h"

using engine::MemberReader;
using engine::TemplateContext;

void RegisterTurnTableFeature(FeatureRegistrar& r) {
    r.Window<TurnTableView>(WindowID::TurnTableView, "TurnTableView", "Windows/TurnTableView");
    r.Window<TurnTableInfoView>(WindowID::TurnTableInfoView, "TurnTableInfoView", "Windows/TrunTableInfoView");
    r.Component<SpinBtn>("SpinBtn", [](SpinBtn& btn, MemberReader& p, TemplateContext&) {
        // The first three members are shared with the other buttons that unlock by level; _Pointer
        // is the wheel button's own.
        p.Read("_Icon", btn._Icon);
        p.Read("_LevelBadge", btn._LevelBadge);
        p.Read("_LevelLabel", btn._LevelLabel);
        p.Read("_Pointer", btn._Pointer);
    });
    r.Skill<WheelSkill>();
}
