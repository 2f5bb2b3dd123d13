/*
 * Links the names used in UI templates to the classes behind them. The four dialogs are registered
 * by name alone, while the speed-up button also gets a reader that copies object names from its
 * template into the component.
 */
#include "game/features/dialogs/DialogComponents.h"

#include "engine/ui/Templates.h"
#include "game/features/levelup/LevelUpView.h"
#include "game/features/offline/OfflineView.h"
#include "game/features/speedup/SpeedUpBtn.h"
#include "game/features/speedup/SpeedUpView.h"
#include "game/features/unlockfood/UnlockFoodView.h"

using engine::MemberReader;
using engine::TemplateContext;
using nlohmann::json;

void RegisterDialogComponents() {
    WindowBase::RegisterWindowType<SpeedUpView>("SpeedUpView");
    WindowBase::RegisterWindowType<OfflineView>("OfflineView");
    WindowBase::RegisterWindowType<UnlockFoodView>("UnlockFoodView");
    WindowBase::RegisterWindowType<LevelUpView>("LevelUpView");
    // Each key is spelled like the field it fills, so renaming one means changing the other and
    // the templates together.
    engine::Templates::Register<SpeedUpBtn>("SpeedUpBtn", [](SpeedUpBtn& btn, MemberReader& p, TemplateContext&) {
        p.Read("_Icon", btn._Icon);
        p.Read("_LevelBadge", btn._LevelBadge);
        p.Read("_LevelLabel", btn._LevelLabel);
        p.Read("_RunningBg", btn._RunningBg);
        p.Read("_RunningAnim", btn._RunningAnim);
        p.Read("_TimeLabel", btn._TimeLabel);
        p.Read("_RedPoint", btn._RedPoint);
    });
}
