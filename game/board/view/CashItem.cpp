/*
 * Shows a cash piece lying on a plate and opens the reward window when it is tapped. The show
 * handler keeps a copy of the piece, the click builds a reward from that copy, and the hide
 * handler drops it again. The tap itself leaves the board alone: the piece goes only when the
 * claim callback runs and asks the food data to delete it.
 */
#include "game/board/view/CashItem.h"

#include "engine/core/GameObject.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/widgets/UIEventListener.h"
#include "game/board/FoodDataManager.h"
#include "game/core/startup/InstanceManager.h"
#include "game/features/reward/RewardModel.h"
#include "game/features/reward/RewardText.h"
#include "game/ui/currency/CurrencyAnimHelper.h"
#include "game/ui/facade/GameUIUtils.h"

#include <memory>

namespace {

// The claim takes the piece off its plate, if it still lies there.
std::function<void()> RemovePieceWhenClaimed(int pos) {
    // Captures the position and not the item, so the callback still works after this view is gone.
    // The plate is looked up again because its content may have changed while the window was open;
    // another kind of piece there is left alone.
    return [pos] {
        if (!InstanceManager::HasInstance()) return;
        FoodDataManager* food = InstanceManager::Instance().FoodDataManager();
        const OwnedFoodModel* piece = food ? food->GetFoodInPlateInfo(pos) : nullptr;
        if (piece && piece->Type == FoodType::Cash) food->DeleteFood(pos, false);
    };
}

}  // namespace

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
    // Without a shown piece there is nothing to claim, as before the first show or after a hide.
    if (!ownedFoodModel) return;
    auto model = std::make_shared<RewardModel>(RewardFrom::MainRewardCash, RewardType::Cash, false);
    model->RewardNum = ownedFoodModel->CashNum;
    model->IsNeedVideoClaim = ownedFoodModel->IsNeedWatchVideo;
    model->RewardId = ownedFoodModel->RewardId;
    model->ClaimRewardDone = RemovePieceWhenClaimed(ownedFoodModel->PlatePos);
    GameUIUtils::ShowWindow(WindowID::RewardView, std::move(model));
}
