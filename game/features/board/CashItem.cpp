/*
 * Shows a cash amount on a plate and, on a tap, passes it to the reward window. The record copied
 * on show supplies the tap with the amount, video flag, reward id and plate position, and is
 * dropped on hide. The piece is not removed by the tap itself: the removal travels with the reward
 * as its claim callback.
 */
#include "game/features/board/CashItem.h"

#include "engine/core/GameObject.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/widgets/UIEventListener.h"
#include "game/features/reward/RewardModel.h"
#include "game/features/reward/RewardText.h"
#include "game/ui/currency/CurrencyAnimHelper.h"
#include "game/ui/facade/GameUIUtils.h"

#include <memory>

void CashItem::OnComponentAwake() {
    _CashLabel = gameObject().GetComponentInChildren<engine::UILabel>();
    engine::UIEventListener::Get(gameObject()).onClick = [this](engine::GameObject&) { OnCashItemClick(); };
}

void CashItem::OnCashItemShowHandler(const OwnedFoodModel& model) {
    ownedFoodModel = model;
    gameObject().SetActive(true);
    if (_CashLabel) _CashLabel->text = RewardText::PlainDecimal(model.CashNum);
}

void CashItem::OnCashItemHideHandler() {
    gameObject().SetActive(false);
    CurrencyAnimHelper::OnShowAnimView(CurrencuAniModel::AnimationType::Cash, CurrencuAniModel::RewardViewType::MainView,
                                       &transform());
    ownedFoodModel.reset();
}

void CashItem::OnCashItemClick() {
    // After a hide, or before the first show, there is no record and a tap does nothing.
    if (!ownedFoodModel) return;
    auto model = std::make_shared<RewardModel>(RewardFrom::MainRewardCash, RewardType::Cash, false);
    model->RewardNum = ownedFoodModel->CashNum;
    model->IsNeedVideoClaim = ownedFoodModel->IsNeedWatchVideo;
    model->RewardId = ownedFoodModel->RewardId;
    // Binds the plate position now, so the callback does not need this item's record later.
    model->ClaimRewardDone = PlatePiece::RemoveWhenClaimed(ownedFoodModel->PlatePos, FoodType::Cash);
    GameUIUtils::ShowWindow(WindowID::RewardView, std::move(model));
}
