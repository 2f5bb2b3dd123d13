#pragma once
// The entry point of the fly-to-counter effect. A request while the effect is still playing is
// dropped (a shown window ignores further show requests).
#include "game/ui/currency/CurrencuAniModel.h"

class CurrencyAnimHelper {
public:
    static void OnShowAnimView(CurrencuAniModel::AnimationType type, CurrencuAniModel::RewardViewType viewType,
                               engine::Transform* transform);
    // Cash to the main view's cash counter.
    static void ShowCashAnim();
    // Coins to the main view's coin counter.
    static void ShowMoneyAnim();
};
