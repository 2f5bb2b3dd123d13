/*
 * Lists the possible rewards, shows the openings left and sends the player's tap on to the
 * handler. OnShowWindow makes the handler first, because the list and the button state are read
 * from it. Both buttons end in OpenBox, the video one only after its ad, and OpenBox puts up a
 * waiting window that either answer takes down. Callbacks that may outlive this window hold it
 * weakly and share the handler where they need it.
 */
#include "game/features/mysterious/MysteriousView.h"

#include "engine/core/GameObject.h"
#include "engine/core/WallClock.h"
#include "engine/ui/Templates.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/widgets/UIGrid.h"
#include "game/ads/VideoHelper.h"
#include "game/analytics/UmengHelper.h"
#include "game/cashout/MysteriousHandler.h"
#include "game/core/Debugger.h"
#include "game/features/mysterious/MysteriousItemText.h"
#include "game/persistence/LocalPrefsManager.h"
#include "game/runtime/sound/SoundManager.h"
#include "game/ui/facade/GameUIUtils.h"
#include "game/ui/localization/TextKey.h"
#include "game/ui/localization/UILocalize.h"
#include "game/ui/screen/CustomUISprite.h"
#include "game/ui/smallwindows/HintHelper.h"
#include "game/ui/smallwindows/HintStr.h"


namespace {

// A null object or one without a CustomUISprite is left alone, so callers need not check their
// buttons first.
void SetGray(engine::GameObject* object, bool gray) {
    auto* sprite = object ? object->GetComponent<CustomUISprite>() : nullptr;
    if (!sprite) return;
    if (gray) sprite->SetGray();
    else sprite->SetNormal();
}

// What the answer does on screen. It needs nothing of the box window, which may be gone by then.
void ShowReward(std::shared_ptr<MysteriousBoxRewardModel> reward) {
    // OpenBox has put up the waiting window; it has to go before the reward is shown, and the
    // error path closes it in the same way.
    GameUIUtils::CloseWindow(WindowID::WaitingView);
    GameUIUtils::ShowWindow(WindowID::MysteriousRewardView, std::move(reward));
}

void ShowNetworkError() {
    GameUIUtils::CloseWindow(WindowID::WaitingView);
    HintHelper::ShowHintView(HintStr::NetworkError);
}

}  // namespace

void MysteriousView::OnShowWindow(ContextPtr) {
    // Each showing gets its own handler. It must exist before FillRewardList and UpdateBtnState,
    // which use it unchecked.
    handler = std::make_shared<MysteriousHandler>();
    BindClick(CLOSE_BUTTON, [] { GameUIUtils::CloseWindow(WindowID::MysteriousBoxView); });
    // The click handlers reach the window through a weak reference, so a call after it has gone
    // does nothing.
    engine::WeakRef<MysteriousView> self(this);
    BindClick(VIDEO_BUTTON, [self] {
        if (MysteriousView* view = self.get()) view->OnVideoClick();
    });
    BindClick(NORMAL_BUTTON, [self] {
        if (MysteriousView* view = self.get()) view->OnNormalClick();
    });
    if (auto* reset = FindPart<engine::UILabel>(RESET_LABEL)) {
        UILocalize::Set(*reset, TextKey::MysteriousBoxResetAt, resetTimeStr,
                        {MysteriousHandler::ResetTimeText(engine::WallClock::Current().StandardUtcOffsetSeconds())});
    }
    FillRewardList();
    UpdateBtnState();
}

void MysteriousView::FillRewardList() {
    engine::GameObject* grid = FindObject(REWARD_GRID);
    if (!grid) return;
    for (const MysteriousBoxModel& reward : handler->rewardList) {
        engine::GameObject* item = engine::Templates::Instantiate(ITEM_TEMPLATE, grid);
        if (!item) {
            Debugger::LogError("MysteriousView: no item template " + std::string(ITEM_TEMPLATE));
            return;
        }
        // The reel finds the child to stop on by this name, so it must stay the plain decimal id:
        // reward 7 is named "7".
        item->name = std::to_string(reward.RewardId);
        engine::GameObject* icon = item->FindInChildren("Icon");
        engine::GameObject* num = item->FindInChildren("Num");
        MysteriousItemText::Fill(icon ? icon->GetComponent<engine::UISprite>() : nullptr,
                                 num ? num->GetComponent<engine::UILabel>() : nullptr, reward.RewardType, reward.RewardNum);
    }
    // The items are laid out once, after all of them have been added.
    if (auto* layout = grid->GetComponent<engine::UIGrid>()) layout->Reposition();
}

// Brings the counter and buttons in line with the handler. It changes nothing in the handler, so
// it can be called again after each answer.
void MysteriousView::UpdateBtnState() {
    if (auto* remaining = FindPart<engine::UILabel>(REMAINING_LABEL)) {
        UILocalize::Set(*remaining, TextKey::MysteriousBoxRemainingTimes, remainingTimesStr,
                        {std::to_string(handler->remainingTimes)});
    }
    const bool video = handler->IsVideoOpening();
    engine::GameObject* videoButton = FindObject(VIDEO_BUTTON);
    engine::GameObject* normalButton = FindObject(NORMAL_BUTTON);
    // One button is shown at a time: the video one when the next opening needs an ad, otherwise
    // the normal one.
    if (videoButton) videoButton->SetActive(video);
    if (normalButton) normalButton->SetActive(!video);
    const bool spent = !handler->HasOpenings();
    // Both buttons get the spent look, the hidden one too. Grey is only a look; the click methods
    // check HasOpenings themselves.
    SetGray(videoButton, spent);
    SetGray(normalButton, spent);
    for (engine::GameObject* button : {videoButton, normalButton}) {
        engine::GameObject* found = button ? button->FindInChildren(BUTTON_LABEL) : nullptr;
        if (auto* label = found ? found->GetComponent<engine::UILabel>() : nullptr) UILocalize::ShowNotYet(*label, spent);
    }
}

void MysteriousView::OnNormalClick() {
    // A tap is dropped when no opening is left, when the next one needs a video, or while an
    // earlier request is still waiting.
    if (!handler->HasOpenings() || handler->IsVideoOpening() || MysteriousHandler::IsPending()) return;
    // Without a stored address the e-mail window opens instead and no opening is used; the player
    // taps again after saving one.
    if (LocalPrefsManager::Instance().EmailAddress().empty()) {
        GameUIUtils::ShowWindow(WindowID::EmailView);
        return;
    }
    SoundManager::Instance().PlayButtonClickMusic();
    OpenBox(handler, engine::WeakRef<MysteriousView>(this));
}

void MysteriousView::OnVideoClick() {
    if (!handler->HasOpenings() || !handler->IsVideoOpening() || MysteriousHandler::IsPending()) return;
    // The address is asked for before the ad, so nobody watches a video and is then held up by the
    // e-mail window.
    if (LocalPrefsManager::Instance().EmailAddress().empty()) {
        GameUIUtils::ShowWindow(WindowID::EmailView);
        return;
    }
    SoundManager::Instance().PlayButtonClickMusic();
    UmengHelper::ReportVideoClick(UmengEventName::mysterious_box_video);
    engine::WeakRef<MysteriousView> self(this);
    VideoHelper::PlayVideoAd(
        [self, handler = handler](const std::string&) {
            UmengHelper::ReportVideoShow(UmengEventName::mysterious_box_video);
            // The video paid for this opening; it goes on even if the window closed meanwhile.
            OpenBox(handler, self);
        },
        [] { HintHelper::ShowHintView(HintStr::NoVideoStr); }, ShowAdPlace::SpecialReward);
}

// Static, and given all it needs, because it may run after the window has closed. The checks are
// made again here since the state may have changed while the video played.
void MysteriousView::OpenBox(const std::shared_ptr<MysteriousHandler>& handler, engine::WeakRef<MysteriousView> self) {
    // The button waits for its answer: a second tap meanwhile sends nothing.
    if (!handler || !handler->HasOpenings() || MysteriousHandler::IsPending()) return;
    GameUIUtils::ShowWindow(WindowID::WaitingView);
    // Only the button refresh needs the window, so it alone goes through the weak reference; the
    // two answers are free functions.
    handler->RequestReward(
        [self] {
            if (MysteriousView* view = self.get()) view->UpdateBtnState();
        },
        ShowReward, ShowNetworkError);
}
