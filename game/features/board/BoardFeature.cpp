#include "game/features/board/BoardFeature.h"

#include "engine/ui/Templates.h"
#include "game/board/view/BoardViewComponents.h"
#include "game/board/view/CashItem.h"
#include "game/board/view/CoinsItem.h"
#include "game/features/Feature.h"
#include "game/features/board/BoardSkill.h"

void RegisterBoardFeature(FeatureRegistrar& r) {
    RegisterBoardViewComponents();
    // The coin and cash pieces a plate shows.
    engine::Templates::Register<CashItem>("CashItem", nullptr);
    engine::Templates::Register<CoinsItem>("CoinsItem", nullptr);
    r.Skill<BoardSkill>();
}
