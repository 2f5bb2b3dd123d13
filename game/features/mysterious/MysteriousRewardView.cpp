/*
 * Presents one box reward, grants it on the claim button and may follow with an interstitial ad.
 * Both ways of showing the window go through Show, which takes the reward from the context and
 * makes it claimable; OnClaimClick then grants it once, plays the matching currency animation and
 * closes the window.
 */
#include "game/features/mysterious/MysteriousRewardView.h"

#include "engine/core/GameObject.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "game/ads/IntersAdsManager.h"
#include "game/ads/MaxAdManager.h"
#include "game/cashout/MysteriousHandler.h"
#include "game/core/Debugger.h"
#include "game/features/mysterious/MysteriousItemText.h"
#include "game/ui/currency/CurrencyAnimHelper.h"
#include "game/ui/facade/GameUIUtils.h"

void MysteriousRewardView::OnShowWindow(ContextPtr baseWindowContextData) {
    engine::WeakRef<MysteriousRewardView> self(this);
    BindClick(CLAIM_BUTTON, [self] {
        if (MysteriousRewardView* view = self.get()) view->OnClaimClick();
    });
    Show(baseWindowContextData);
}

void MysteriousRewardView::OnWindowHideShow(ContextPtr baseWindowContextData) { Show(baseWindowContextData); }

void MysteriousRewardView::Show(const ContextPtr& context) {
    // The cast gives null for a missing context and for one of another type; either way the window
    // closes, as there is nothing to pay.
    auto model = std::dynamic_pointer_cast<MysteriousBoxRewardModel>(context);
    if (!model) {
        Debugger::LogError("MysteriousRewardView: opened without a reward");
        GameUIUtils::CloseWindow(WindowID::MysteriousRewardView);
        return;
    }
    rewardModel = std::move(model);
    // Each valid reward opens a new claim, so a window shown again isn't blocked by the previous
    // one.
    claimed = false;
    MysteriousItemText::Fill(FindPart<engine::UISprite>(REWARD_ICON), FindPart<engine::UILabel>(REWARD_LABEL),
                             rewardModel->RewardType, rewardModel->RewardNum);
    if (engine::GameObject* hint = FindObject(GIFT_CARD_HINT)) hint->SetActive(rewardModel->RewardType == RewardType::AmazonCard);
}

void MysteriousRewardView::OnClaimClick() {
    // The window lingers while it fades out; a second tap must not pay again.
    if (claimed || !rewardModel) return;
    claimed = true;
    // The animations and the ad go by the type Grant returns, not by the type in the model.
    const RewardType granted = MysteriousHandler::Grant(*rewardModel);
    if (granted == RewardType::TimeInstantMoney) CurrencyAnimHelper::ShowMoneyAnim();
    if (granted == RewardType::Cash) CurrencyAnimHelper::ShowCashAnim();
    GameUIUtils::CloseWindow(WindowID::MysteriousRewardView);
    // Only a cash reward leads on to an ad; for other types the claim ends with the close.
    if (granted != RewardType::Cash) return;
    if (!IntersAdsManager::Instance().IsPlayIntersAds() || !MaxAdManager::HasInstance()) return;
    auto& interstitial = MaxAdManager::Instance().maxInterstitalAd;
    // Needs an ad that is already loaded; otherwise the player simply goes on without one.
    if (interstitial && interstitial->IsReady()) interstitial->ShowAds(nullptr, ShowAdPlace::MysteriousIntersAds);
}
