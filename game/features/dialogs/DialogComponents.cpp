#include "game/features/dialogs/DialogComponents.h"

#include "engine/ui/Templates.h"
#include "game/features/levelup/LevelUpView.h"
#include "game/features/offline/OfflineView.h"
#include "game/features/speedup/SpeedUpBtn.h"
#include "game/features/speedup/SpeedUpView.h"
#include "game/features/unlockfood/UnlockFoodView.h"

using engine::TemplateContext;
using nlohmann::json;

void RegisterDialogComponents() {
    WindowBase::RegisterWindowType<SpeedUpView>("SpeedUpView");
    WindowBase::RegisterWindowType<OfflineView>("OfflineView");
    WindowBase::RegisterWindowType<UnlockFoodView>("UnlockFoodView");
    WindowBase::RegisterWindowType<LevelUpView>("LevelUpView");
    engine::Templates::Register<SpeedUpBtn>("SpeedUpBtn", [](SpeedUpBtn& btn, const json& p, TemplateContext&) {
        engine::tmpl::Read(p, "_Icon", btn._Icon);
        engine::tmpl::Read(p, "_LevelBadge", btn._LevelBadge);
        engine::tmpl::Read(p, "_LevelLabel", btn._LevelLabel);
        engine::tmpl::Read(p, "_RunningBg", btn._RunningBg);
        engine::tmpl::Read(p, "_RunningAnim", btn._RunningAnim);
        engine::tmpl::Read(p, "_TimeLabel", btn._TimeLabel);
        engine::tmpl::Read(p, "_RedPoint", btn._RedPoint);
    });
}
