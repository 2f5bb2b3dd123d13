/*
 * Packs a currency, a counter set and a transform into a fresh model and opens the effect's window
 * with it; the two short forms choose the main view and pass no transform.
 */
#include "game/ui/currency/CurrencyAnimHelper.h"

#include "game/ui/facade/GameUIUtils.h"

#include <memory>

void CurrencyAnimHelper::OnShowAnimView(CurrencuAniModel::AnimationType type, CurrencuAniModel::RewardViewType viewType,
                                        engine::Transform* transform) {
    auto model = std::make_shared<CurrencuAniModel>();
    model->animationType = type;
    model->rewardViewType = viewType;
    model->TransformExPos = transform;
    // The window casts this context back to CurrencuAniModel and closes itself if that fails.
    GameUIUtils::ShowWindow(WindowID::CurrencyAnimView, std::move(model));
}

void CurrencyAnimHelper::ShowCashAnim() {
    OnShowAnimView(CurrencuAniModel::AnimationType::Cash, CurrencuAniModel::RewardViewType::MainView, nullptr);
}

void CurrencyAnimHelper::ShowMoneyAnim() {
    OnShowAnimView(CurrencuAniModel::AnimationType::Money, CurrencuAniModel::RewardViewType::MainView, nullptr);
}
