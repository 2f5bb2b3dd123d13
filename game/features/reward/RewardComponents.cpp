/*
 * Registers the reward window type and the cash and coin pieces with the template system, then has
 * the currency components register themselves the same way.
 */
#include "game/features/reward/RewardComponents.h"

#include "engine/ui/Templates.h"
#include "game/features/board/CashItem.h"
#include "game/features/board/CoinsItem.h"
#include "game/features/reward/RewardView.h"
#include "game/ui/currency/CurrencyComponents.h"

void RegisterRewardComponents() {
    WindowBase::RegisterWindowType<RewardView>("RewardView");
    engine::Templates::Register<CashItem>("CashItem", nullptr);
    engine::Templates::Register<CoinsItem>("CoinsItem", nullptr);
    RegisterCurrencyComponents();
}
