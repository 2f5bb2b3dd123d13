/*
 * Shows one reward, lets the player claim it directly or through a video, and pays it out. Show
 * takes over a RewardModel, from which SetButtons picks one ButtonMode and ShowReward the picture
 * and amounts. Claim taps and finished videos meet in ClaimReward, which pays the manager for the
 * reward's kind and leaves through CloseWindow; OnCloseClick leaves without paying. openingDone is
 * the latch they share: the first claim or close sets it, later ones return at once, and Show
 * clears it for the next opening.
 */
#include "game/features/reward/RewardView.h"

#include "engine/core/GameObject.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/widgets/UIButton.h"
#include "game/ads/IntersAdsManager.h"
#include "game/ads/MaxAdManager.h"
#include "game/ads/VideoHelper.h"
#include "game/analytics/UmengHelper.h"
#include "game/board/BoxManager.h"
#include "game/core/Debugger.h"
#include "game/core/utils/PayoutScope.h"
#include "game/economy/CashDataManager.h"
#include "game/economy/GoldFoodManager.h"
#include "game/economy/MoneyDataManager.h"
#include "game/economy/ProfitManager.h"
#include "game/features/reward/RewardText.h"
#include "game/registry/InstanceManager.h"
#include "game/ui/currency/CurrencyAnimHelper.h"
#include "game/ui/facade/GameUIUtils.h"
#include "game/ui/smallwindows/HintHelper.h"
#include "game/ui/smallwindows/HintStr.h"

#include <cmath>

using engine::GameObject;

namespace {

GameObject* Slot(WindowBase& window, const char* name) { return window.FindObject(name); }

// A missing slot or button is logged and skipped, so the other buttons of the template still work.
// The action is added to onClick, not put in place of what is there, so binding twice would run it
// twice.
void Bind(GameObject* slot, const char* buttonName, std::function<void()> action) {
    GameObject* object = slot ? slot->FindInChildren(buttonName) : nullptr;
    auto* button = object ? object->GetComponent<engine::UIButton>() : nullptr;
    if (!button) {
        Debugger::LogError(std::string("RewardView: no button ") + buttonName + " in " + (slot ? slot->name : "(missing slot)"));
        return;
    }
    button->onClick.push_back(std::move(action));
}

void SetShown(GameObject* slot, bool shown) {
    if (slot) slot->SetActive(shown);
}

BigNumber OnceClickRevenue() {
    // Without the manager the unit is a default BigNumber, and the claim still runs through to the
    // close.
    auto* gold = InstanceManager::Instance().GoldFoodManager();
    return gold ? gold->OnceClickRevenue() : BigNumber{};
}

BigNumber TotalProfit() {
    auto* profit = InstanceManager::Instance().ProfitManager();
    return profit ? profit->TotalProfit() : BigNumber{};
}

// The base of a coin reward: one-tap revenue for the gold-food kind, profit per second for the
// time kind.
BigNumber CoinUnit(RewardType type) { return type == RewardType::TimeInstantMoney ? TotalProfit() : OnceClickRevenue(); }

std::string Plus(BigNumber amount) { return "+" + amount.ToString(); }

}  // namespace

void RewardView::OnCreatWindow() {
    // A part the template lacks is not assigned, so the code below tests these pointers before
    // use.
    if (GameObject* o = FindObject(REWARD_SPRITE)) _RewardSprite = o->GetComponent<engine::UISprite>();
    if (GameObject* o = FindObject(REWARD_LABEL)) _RewardNumberLabel = o->GetComponent<engine::UILabel>();
    if (GameObject* o = FindObject(EXTRA_LABEL)) _ExtraLabel = o->GetComponent<engine::UILabel>();
    _NormalClaimBtn = Slot(*this, NORMAL_CLAIM_SLOT);
    _BottomClaimBtn = Slot(*this, BOTTOM_CLAIM_SLOT);
    _VideoClaimBtn = Slot(*this, VIDEO_CLAIM_SLOT);
    _ExtraVideoBtn = Slot(*this, EXTRA_VIDEO_SLOT);
    _DoubleVideoBtn = Slot(*this, DOUBLE_VIDEO_SLOT);
    _CloseBtn = Slot(*this, CLOSE_SLOT);
    // Bound once per window object: every opening of it uses the same handlers.
    Bind(_NormalClaimBtn, CLAIM_BUTTON, [this] { ClaimReward(false, false); });
    Bind(_BottomClaimBtn, CLAIM_BUTTON, [this] { ClaimReward(false, false); });
    Bind(_VideoClaimBtn, VIDEO_BUTTON, [this] { OnVideoClick(VideoButton::Claim); });
    Bind(_ExtraVideoBtn, VIDEO_BUTTON, [this] { OnVideoClick(VideoButton::Extra); });
    Bind(_DoubleVideoBtn, DOUBLE_BUTTON, [this] { OnVideoClick(VideoButton::Double); });
    Bind(_CloseBtn, CLOSE_BUTTON, [this] { OnCloseClick(); });
}

void RewardView::OnShowWindow(ContextPtr baseWindowContextData) { Show(baseWindowContextData); }

// A window shown again needs the same setup as a new one: Show takes the new model and clears
// openingDone, without which the buttons would stay dead after an earlier claim.
void RewardView::OnWindowHideShow(ContextPtr baseWindowContextData) { Show(baseWindowContextData); }

void RewardView::Show(const ContextPtr& contextData) {
    // The cast gives null for an empty context as well as for one of another type. Both must stop
    // here, because SetButtons and ShowReward use rewardModel without a check.
    auto model = std::dynamic_pointer_cast<RewardModel>(contextData);
    if (!model) {
        Debugger::LogError("RewardView: opened without a RewardModel");
        GameUIUtils::CloseWindow(WindowID::RewardView);
        return;
    }
    rewardModel = std::move(model);
    IsCurrentPlayVideo = false;
    openingDone = false;
    // SetButtons goes first, since ShowReward reads buttonMode to decide whether the extra amount
    // is written.
    SetButtons();
    ShowReward();
}

void RewardView::SetButtons() {
    const RewardModel& model = *rewardModel;
    // The tests run in order of precedence. A model with ExtraNum 5 and IsCanVideoDouble set gets
    // the extra offer and no double button.
    if (model.ExtraNum != 0) {
        buttonMode = ButtonMode::Extra;
    } else if (model.IsNeedVideoClaim) {
        buttonMode = ButtonMode::VideoRequired;
    } else if (model.IsCanVideoDouble) {
        buttonMode = ButtonMode::VideoDouble;
    } else {
        buttonMode = ButtonMode::Plain;
    }
    SetShown(_ExtraVideoBtn, buttonMode == ButtonMode::Extra);
    // In these two modes the video is optional, so a claim without it stays on offer below.
    SetShown(_BottomClaimBtn, buttonMode == ButtonMode::Extra || buttonMode == ButtonMode::VideoDouble);
    SetShown(_VideoClaimBtn, buttonMode == ButtonMode::VideoRequired);
    // Shown only where a video is the sole way to claim; the other modes have a button that claims
    // without one.
    SetShown(_CloseBtn, buttonMode == ButtonMode::VideoRequired);
    SetShown(_DoubleVideoBtn, buttonMode == ButtonMode::VideoDouble);
    SetShown(_NormalClaimBtn, buttonMode == ButtonMode::Plain);
    if (_ExtraLabel) _ExtraLabel->gameObject().SetActive(buttonMode == ButtonMode::Extra);
    if (buttonMode != ButtonMode::Plain) InitShowAdPlace();
}

// Sources without a case keep the placement and event the view already holds, so a new source that
// offers a video needs its own case here.
void RewardView::InitShowAdPlace() {
    switch (rewardModel->RewardFrom) {
        case RewardFrom::MainRewardCash:
        case RewardFrom::MainRewardCoins:
            showAdPlace = ShowAdPlace::OfflineBox;
            umengEventName = UmengEventName::offline_box;
            break;
        case RewardFrom::Ballon:
            showAdPlace = ShowAdPlace::Ballon;
            umengEventName = UmengEventName::ballon;
            break;
        case RewardFrom::CheckIn:
            showAdPlace = ShowAdPlace::CheckIn;
            umengEventName = UmengEventName::check_in;
            break;
        case RewardFrom::OnlineReward:
            showAdPlace = ShowAdPlace::OnlineReward;
            umengEventName = UmengEventName::online_reward;
            break;
        default: break;
    }
}

void RewardView::ShowReward() {
    const RewardModel& model = *rewardModel;
    const char* sprite = nullptr;
    std::string amount;
    switch (model.RewardType) {
        case RewardType::GoldFoodInstanMoney:
        case RewardType::TimeInstantMoney:
            sprite = COINS_SPRITE;
            // RewardCoins, when set, takes the place of the product. Otherwise a one-tap revenue
            // of 50 with RewardNum 10 gives 500.
            amount = Plus(model.RewardCoins ? *model.RewardCoins : CoinUnit(model.RewardType).Times(model.RewardNum));
            break;
        case RewardType::Cash:
            sprite = CASH_SPRITE;
            // Cash is grouped in thousands, so 1000 shows as +1,000, while boxes below read like
            // x3.
            amount = "+" + RewardText::GroupedDecimal(model.RewardNum);
            break;
        case RewardType::FoodBox:
            sprite = FOOD_BOX_SPRITE;
            amount = "x" + RewardText::PlainDecimal(model.RewardNum);
            break;
        default: break;
    }
    if (sprite && _RewardSprite) _RewardSprite->spriteName = sprite;
    if (sprite && _RewardNumberLabel) _RewardNumberLabel->text = amount;
    // Comes after the name change so that the size fits the new picture.
    if (_RewardSprite) _RewardSprite->MakePixelPerfect();

    if (buttonMode != ButtonMode::Extra || !_ExtraLabel) return;
    switch (model.RewardType) {
        // The extra is worked out from the coin unit even when RewardCoins fixes the base,
        // matching what ClaimReward adds.
        case RewardType::TimeInstantMoney: _ExtraLabel->text = Plus(TotalProfit().Times(model.ExtraNum)); break;
        case RewardType::Cash: _ExtraLabel->text = "+" + RewardText::GroupedDecimal(model.ExtraNum); break;
        case RewardType::GoldFoodInstanMoney: _ExtraLabel->text = Plus(OnceClickRevenue().Times(model.ExtraNum)); break;
        default: break;
    }
}

void RewardView::OnVideoClick(VideoButton button) {
    if (openingDone) return;
    UmengHelper::ReportVideoClick(umengEventName);
    engine::WeakRef<RewardView> self(this);
    // Nothing is paid until the success callback runs. The other callback shows a hint and leaves
    // openingDone alone, so the player can try again or use another button. The weak reference
    // covers a video that ends after the window is gone.
    VideoHelper::PlayVideoAd(
        [self, button](const std::string&) {
            if (RewardView* view = self.get()) view->OnVideoSuccess(button);
        },
        [] { HintHelper::ShowHintView(HintStr::NoVideoStr); }, showAdPlace);
}

void RewardView::OnVideoSuccess(VideoButton button) {
    // The dialog was claimed or closed while the video played: nothing more is granted.
    if (openingDone || !rewardModel) return;
    // Set before ClaimReward, because the close at its end reads it to skip the interstitial after
    // a watched video.
    IsCurrentPlayVideo = true;
    UmengHelper::ReportVideoShow(umengEventName);
    switch (button) {
        case VideoButton::Claim: ClaimReward(false, false); break;
        case VideoButton::Extra: ClaimReward(false, true); break;
        case VideoButton::Double: ClaimReward(true, false); break;
    }
}

void RewardView::ClaimReward(bool isDouble, bool hasExtra) {
    // The window lingers while it fades out; a second tap must not pay again.
    if (openingDone || !rewardModel) return;
    // Set before anything is paid, so a call that comes back here during the payout returns at
    // once.
    openingDone = true;
    const RewardModel& model = *rewardModel;
    InstanceManager& managers = InstanceManager::Instance();
    // With RewardNum 10 and ExtraNum 5 this is 10 for a plain claim, 20 doubled and 15 with the
    // extra; the doubling does not touch the extra.
    const double factor = model.RewardNum * (isDouble ? 2 : 1) + (hasExtra ? model.ExtraNum : 0);
    // Has to be a named local: it then lives to the end of the method and covers both the payout
    // and the ClaimRewardDone callback that CloseWindow runs.
    const PayoutScope payout(RewardFromSource(model.RewardFrom));
    switch (model.RewardType) {
        case RewardType::GoldFoodInstanMoney:
        case RewardType::TimeInstantMoney: {
            BigNumber amount;
            if (model.RewardCoins) {
                // factor is not used on this path, because it is built on RewardNum and the fixed
                // amount replaces that base.
                amount.SetNumber(*model.RewardCoins);
                if (isDouble) amount.Times(2);
                if (hasExtra) amount.Add(CoinUnit(model.RewardType).Times(model.ExtraNum));
            } else {
                amount = CoinUnit(model.RewardType).Times(factor);
            }
            if (auto* money = managers.MoneyDataManager()) money->AddMoney(amount);
            CurrencyAnimHelper::ShowMoneyAnim();
            break;
        }
        case RewardType::Cash:
            if (auto* cash = managers.CashDataManager()) cash->AddOwnedCash(factor, model.RewardId);
            // The test reads the model's flags and not IsCurrentPlayVideo, so a cash claim made
            // through the optional extra or double video is counted too.
            if (!model.IsFromWatchVideoReceive && !model.IsNeedVideoClaim) IntersAdsManager::Instance().AddCount();
            CurrencyAnimHelper::ShowCashAnim();
            break;
        case RewardType::FoodBox:
            // Boxes are handed out whole: a factor of 2.9 gives 2.
            if (auto* boxes = managers.BoxManager()) boxes->PresentFood(static_cast<int>(std::trunc(factor)));
            break;
        default: break;
    }
    CloseWindow();
}

void RewardView::CloseWindow() {
    openingDone = true;
    // Kept alive through the close: the callback may be the model's last owner's doing.
    const std::shared_ptr<RewardModel> model = rewardModel;
    // OnCloseClick does not come through here, which is how leaving without a claim avoids running
    // the callback.
    if (model && model->ClaimRewardDone) model->ClaimRewardDone();
    GameUIUtils::CloseWindow(WindowID::RewardView);
    ShowInterstitialIfDue();
}

void RewardView::OnCloseClick() {
    if (openingDone) return;
    // Also stops a video that is still playing from paying once it ends, since OnVideoSuccess
    // checks the same latch.
    openingDone = true;
    GameUIUtils::CloseWindow(WindowID::RewardView);
    ShowInterstitialIfDue();
}

void RewardView::ShowInterstitialIfDue() {
    // A video watched in this opening spares the player a second ad, and rewards other than cash
    // never lead to one. Closing a cash reward unclaimed still can.
    if (IsCurrentPlayVideo || !rewardModel || rewardModel->RewardType != RewardType::Cash) return;
    // HasInstance is asked before Instance is used below, so without an ad manager the method
    // simply ends.
    if (!IntersAdsManager::Instance().IsPlayIntersAds() || !MaxAdManager::HasInstance()) return;
    auto& interstitial = MaxAdManager::Instance().maxInterstitalAd;
    // An ad that is not ready is skipped, not waited for.
    if (interstitial && interstitial->IsReady()) interstitial->ShowAds(nullptr, showAdPlace);
}
