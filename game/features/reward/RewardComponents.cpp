/*
 * Registers the reward window and its cash and coin pieces under their template names, then hands
 * over to the currency components for the rest.
 */
#include "game/features/reward/RewardComponents.h"

#include "engine/ui/Templates.h"
#include "game/board/view/CashItem.h"
#include "game/board/view/CoinsItem.h"
#include "game/features/reward/RewardView.h"
#include "game/ui/currency/CurrencyComponents.h"

void RegisterRewardComponents() {
    WindowBase::RegisterWindowType<RewardView>("RewardView");
    engine::Templates::Register<CashItem>("CashItem", nullptr);
    engine::Templates::Register<CoinsItem>("CoinsItem", nullptr);
    RegisterCurrencyComponents();
}
