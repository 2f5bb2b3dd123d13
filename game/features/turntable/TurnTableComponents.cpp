/*
 * Makes the wheel's two windows and its main-screen button known under the names their templates
 * use.
 */
#include "game/features/turntable/TurnTableComponents.h"

#include "engine/ui/Templates.h"
#include "game/features/turntable/SpinBtn.h"
#include "game/features/turntable/TurnTableInfoView.h"
#include "game/features/turntable/TurnTableView.h"

using engine::MemberReader;
using engine::TemplateContext;

void RegisterTurnTableComponents() {
    WindowBase::RegisterWindowType<TurnTableView>("TurnTableView");
    WindowBase::RegisterWindowType<TurnTableInfoView>("TurnTableInfoView");
    // SpinBtn looks up its icon and pointer by these names in OnComponentAwake, so they have to be
    // read before it wakes.
    engine::Templates::Register<SpinBtn>("SpinBtn", [](SpinBtn& btn, MemberReader& p, TemplateContext&) {
        p.Read("_Icon", btn._Icon);
        p.Read("_LevelBadge", btn._LevelBadge);
        p.Read("_LevelLabel", btn._LevelLabel);
        p.Read("_Pointer", btn._Pointer);
    });
}
