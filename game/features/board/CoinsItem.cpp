/*
 * Shows a coin piece and, on a tap, offers its amount in the reward window. The amount is worked
 * out once on show and kept in coins, so label and reward agree even if the gold food's revenue
 * changes in between. As with the cash piece, the claim callback takes the piece away, and hiding
 * it drops the record.
 */
#include "game/features/board/CoinsItem.h"

#include "engine/core/GameObject.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/widgets/UIEventListener.h"
#include "game/economy/GoldFoodManager.h"
#include "game/features/reward/RewardModel.h"
#include "game/registry/InstanceManager.h"
#include "game/ui/currency/CurrencyAnimHelper.h"
#include "game/ui/facade/GameUIUtils.h"

#include <memory>

void CoinsItem::OnComponentAwake() {
    _CoinsLabel = gameObject().GetComponentInChildren<engine::UILabel>();
    engine::UIEventListener::Get(gameObject()).onClick = [this](engine::GameObject&) { OnCoinsItemClick(); };
}

void CoinsItem::OnCoinsItemShowHandler(const OwnedFoodModel& model) {
    ownedFoodModel = model;
    GoldFoodManager* gold = InstanceManager::HasInstance() ? InstanceManager::Instance().GoldFoodManager() : nullptr;
    // Without a gold food manager the piece shows and pays zero.
    coins = gold ? gold->GetRevenueByGoldFood(model.CoinsNum) : BigNumber{};
    gameObject().SetActive(true);
    // Formats a temporary copy, which leaves the amount to be paid untouched.
    if (_CoinsLabel) _CoinsLabel->text = BigNumber(coins).ToString();
}

void CoinsItem::OnCoinsItemHideHandler() {
    gameObject().SetActive(false);
    CurrencyAnimHelper::OnShowAnimView(CurrencuAniModel::AnimationType::Money, CurrencuAniModel::RewardViewType::MainView,
                                       &transform());
    ownedFoodModel.reset();
}

void CoinsItem::OnCoinsItemClick() {
    // The hide handler clears the record but not coins, so this test is what stops a hidden piece
    // from offering its old amount.
    if (!ownedFoodModel) return;
    auto model = std::make_shared<RewardModel>(RewardFrom::MainRewardCoins, RewardType::GoldFoodInstanMoney, false);
    model->RewardCoins = coins;
    model->IsNeedVideoClaim = ownedFoodModel->IsNeedWatchVideo;
    model->RewardId = ownedFoodModel->RewardId;
    model->ClaimRewardDone = PlatePiece::RemoveWhenClaimed(ownedFoodModel->PlatePos, FoodType::Coins);
    GameUIUtils::ShowWindow(WindowID::RewardView, std::move(model));
}
