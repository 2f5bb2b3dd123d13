/*
 * Shows a newly unlocked dish and settles its bonus. OnShowWindow copies the row into a fresh
 * Offer that the button and video callbacks share. Claim pays a cash bonus and passes on to
 * Finish, while the close button goes straight to Finish. The offer's done flag is set in Finish
 * and tested at each entry, so whichever way out comes first ends the offer and later callbacks do
 * nothing.
 */
#include "game/features/unlockfood/UnlockFoodView.h"

#include "engine/core/GameObject.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/widgets/UIButton.h"
#include "game/ads/IntersAdsManager.h"
#include "game/ads/MaxAdManager.h"
#include "game/ads/VideoHelper.h"
#include "game/analytics/UmengHelper.h"
#include "game/core/Debugger.h"
#include "game/core/message/MessageManager.h"
#include "game/core/types/RewardType.h"
#include "game/core/utils/PayoutScope.h"
#include "game/economy/CashDataManager.h"
#include "game/registry/InstanceManager.h"
#include "game/runtime/sound/SoundManager.h"
#include "game/ui/currency/CurrencyAnimHelper.h"
#include "game/ui/facade/GameUIUtils.h"
#include "game/ui/localization/TextKey.h"
#include "game/ui/localization/UILocalize.h"
#include "game/ui/smallwindows/HintHelper.h"
#include "game/ui/smallwindows/HintStr.h"
#include "game/ui/localization/TableText.h"

#include <fmt/format.h>

using engine::GameObject;

namespace {

void ShowObject(WindowBase& window, const char* name, bool show) {
    if (GameObject* object = window.FindObject(name)) object->SetActive(show);
}

}  // namespace

bool UnlockFoodView::IsCash(const FoodInfoCSVAutoModel& row) {
    return row.food_unlock_reward_type == static_cast<int>(RewardType::Cash);
}

void UnlockFoodView::OnShowWindow(ContextPtr baseWindowContextData) {
    // A null context and one of another type both give null here, and the window closes before any
    // offer is made.
    auto* row = dynamic_cast<FoodInfoCSVAutoModel*>(baseWindowContextData.get());
    if (!row) {
        Debugger::LogError("the unlock window needs the dish's FoodInfo row");
        GameUIUtils::CloseWindow(WindowID::UnlockFoodView);
        return;
    }
    // Each showing gets its own offer, so a late video answer from an earlier showing still refers
    // to the row it was asked for.
    offer = std::make_shared<Offer>();
    offer->row = *row;
    SoundManager::Instance().PlayUnlockNewFoodMusic();

    const bool cash = IsCash(*row);
    // The reward picture and text are for cash only. A row with another reward type hides both,
    // and Claim pays nothing for it.
    ShowObject(*this, REWARD_ICON, cash);
    ShowObject(*this, REWARD_LABEL, cash);
    if (cash) {
        if (auto* icon = FindPart<engine::UISprite>(REWARD_ICON)) {
            icon->spriteName = CASH_SPRITE;
            icon->MakePixelPerfect();
        }
        if (auto* label = FindPart<engine::UILabel>(REWARD_LABEL)) label->text = "+" + fmt::format("{}", row->food_unlock_reward_num);
    }
    // Dish pictures are named by level, so the dish of level 12 uses the sprite "12".
    if (auto* food = FindPart<engine::UISprite>(FOOD_SPRITE)) food->spriteName = std::to_string(row->food_level);
    // The caption names the new dish above its level.
    if (auto* name = FindPart<engine::UILabel>(NAME_LABEL)) TableText::Set(*name, "FoodInfo", "food_name", row->food_level, row->food_name);
    if (auto* level = FindPart<engine::UILabel>(LEVEL_LABEL)) {
        UILocalize::Set(*level, TextKey::UnlockFoodLevel, LEVEL_FORMAT, {std::to_string(row->food_level)});
    }

    // Either the claim button shows, or the video and close buttons do, never all three.
    const bool needsVideo = row->food_unlock_video != 0;
    ShowObject(*this, VIDEO_BUTTON, needsVideo);
    ShowObject(*this, CLOSE_BUTTON, needsVideo);
    ShowObject(*this, CLAIM_BUTTON, !needsVideo);
    engine::WeakRef<UnlockFoodView> self(this);
    // Claim and close hold the offer itself and need no view, while the video click goes through a
    // weak reference because it calls a member.
    BindClick(CLAIM_BUTTON, [shared = offer] { Claim(shared); });
    BindClick(VIDEO_BUTTON, [self] {
        if (UnlockFoodView* view = self.get()) view->OnVideoClick();
    });
    BindClick(CLOSE_BUTTON, [shared = offer] { Finish(shared); });
}

void UnlockFoodView::OnVideoClick() {
    if (!offer || offer->done) return;
    UmengHelper::ReportVideoClick(UmengEventName::unlock_food);
    // A failed video only shows the hint. The offer stays open, so the player can try again or
    // close.
    VideoHelper::PlayVideoAd(
        [shared = offer](const std::string&) {
            // The player may have closed the window while the video was pending. The offer is then
            // done and the bonus is not paid.
            if (shared->done) return;
            UmengHelper::ReportVideoShow(UmengEventName::unlock_food);
            Claim(shared);
        },
        [] { HintHelper::ShowHintView(HintStr::NoVideoStr); }, ShowAdPlace::UnlockFood);
}

void UnlockFoodView::Claim(const std::shared_ptr<Offer>& offer) {
    if (!offer || offer->done) return;
    // The done flag is not set here, because Finish returns at once when it is set and the window
    // would stay open.
    if (IsCash(offer->row) && InstanceManager::HasInstance()) {
        const PayoutScope payout("new_dish");
        InstanceManager::Instance().CashDataManager()->AddOwnedCash(offer->row.food_unlock_reward_num, offer->row.reward_id);
        CurrencyAnimHelper::ShowCashAnim();
        // Counted before Finish, which asks the same manager whether an interstitial is due.
        IntersAdsManager::Instance().AddCount();
    }
    Finish(offer);
}

void UnlockFoodView::Finish(const std::shared_ptr<Offer>& offer) {
    if (!offer || offer->done) return;
    // Set before the window closes and the message goes out, so a call that comes back in during
    // either one stops at the check above.
    offer->done = true;
    GameUIUtils::CloseWindow(WindowID::UnlockFoodView);
    // This tests the row's reward type and not whether the bonus was paid, so closing a cash offer
    // without its video can also bring an interstitial.
    if (IsCash(offer->row) && MaxAdManager::HasInstance()) {
        MaxInterstitalAd* interstitial = MaxAdManager::Instance().maxInterstitalAd.get();
        if (interstitial && IntersAdsManager::Instance().IsPlayIntersAds() && interstitial->IsReady()) {
            interstitial->ShowAds(nullptr, ShowAdPlace::MysteriousIntersAds);
        }
    }
    // Sent on every first finish, whatever the reward type and whether or not an interstitial was
    // shown.
    Message::MessageManager::Instance().SendMessage(Message::MessageName::CheckMysteriouBoxGuide);
}
