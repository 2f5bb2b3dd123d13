/*
 * Runs the speed-up window: OnShowWindow finds the parts, binds the buttons and draws the current
 * state. Both the free claim and the video add time through the SpeedUpManager, and the time and
 * state messages bring the display up to date. RefreshTime only sets the bar's target;
 * OnWindowUpdate moves the bar toward it frame by frame.
 */
#include "game/features/speedup/SpeedUpView.h"

#include "engine/core/GameObject.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/widgets/UIButton.h"
#include "game/ads/VideoHelper.h"
#include "game/analytics/UmengHelper.h"
#include "game/config/BaseConfigManager.h"
#include "game/economy/SpeedUpManager.h"
#include "game/persistence/LocalPrefsManager.h"
#include "game/registry/InstanceManager.h"
#include "game/runtime/time/TimeUtils.h"
#include "game/ui/facade/GameUIUtils.h"
#include "game/ui/localization/TextKey.h"
#include "game/ui/localization/UILocalize.h"
#include "game/ui/smallwindows/HintHelper.h"
#include "game/ui/smallwindows/HintStr.h"

#include <algorithm>

using engine::GameObject;
using Message::MessageName;

namespace {

// Callers need the registry and its SpeedUpManager to exist already.
SpeedUpManager& SpeedUp() { return *InstanceManager::Instance().SpeedUpManager(); }

}  // namespace

void SpeedUpView::OnShowWindow(ContextPtr) {
    if (GameObject* found = FindObject(TIME_LABEL)) timeLabel = found->GetComponent<engine::UILabel>();
    if (GameObject* found = FindObject(TIME_BAR)) timeBar = found->GetComponent<engine::UISprite>();
    // Starting empty lets the bar grow to its target each time the window is shown.
    if (timeBar) timeBar->fillAmount = 0;
    engine::WeakRef<SpeedUpView> self(this);
    BindClick(FREE_BUTTON, [self] {
        if (SpeedUpView* view = self.get()) view->OnFreeClick();
    });
    BindClick(VIDEO_BUTTON, [] { OnVideoClick(); });
    BindClick(CLOSE_BUTTON, [] { GameUIUtils::CloseWindow(WindowID::SpeedUpView); });
    Refresh();
}

// The parts and click handlers from OnShowWindow are kept, so only the contents are redrawn.
void SpeedUpView::OnWindowHideShow(ContextPtr) { Refresh(); }

void SpeedUpView::Refresh() {
    ShowButtons(LocalPrefsManager::Instance().SpeedUpIsFree());
    if (GameObject* found = FindObject(DESC_LABEL)) {
        if (auto* desc = found->GetComponent<engine::UILabel>()) {
            auto& config = BaseConfigManager::Instance();
            // The length is turned from seconds into minutes for the text: 1800 comes to 30.
            UILocalize::Set(*desc, TextKey::SpeedUpDesc, DESC_FORMAT,
                            {std::to_string(config.SpeedUpMulti()), std::to_string(config.SpeedUpOnce() / 60)});
        }
    }
    const bool running = SpeedUp().SpeedUpRemainedTime() > 0;
    if (timeLabel) timeLabel->gameObject().SetActive(running);
    if (running) RefreshTime();
}

void SpeedUpView::ShowButtons(bool isFree) {
    if (GameObject* free = FindObject(FREE_BUTTON)) free->SetActive(isFree);
    if (GameObject* video = FindObject(VIDEO_BUTTON)) video->SetActive(!isFree);
}

void SpeedUpView::RefreshTime() {
    const std::int64_t remaining = SpeedUp().SpeedUpRemainedTime();
    if (timeLabel) timeLabel->text = TimeUtils::GetTimeHour(remaining);
    const float most = SpeedUp().MaxSpeedUpTime();
    // With 1800 seconds left of at most 7200 the target is 0.25. The clamp keeps the fill within
    // the bar, and a maximum of 0 gives an empty bar instead of a division by zero.
    targetFill = most > 0 ? std::clamp(static_cast<float>(remaining) / most, 0.0f, 1.0f) : 0.0f;
}

void SpeedUpView::OnWindowUpdate() {
    if (!timeBar) return;
    // Growth stops exactly at the target: from 0 to 0.25, eight steps of 0.03 reach 0.24 and the
    // ninth is cut to 0.25.
    if (timeBar->fillAmount < targetFill) {
        timeBar->fillAmount = std::min(targetFill, timeBar->fillAmount + BAR_STEP);
    } else {
        timeBar->fillAmount = targetFill;
    }
}

std::vector<MessageName>& SpeedUpView::AddMessage() {
    notifyList = {MessageName::OnSpeedUpTimeChanged, MessageName::OnSpeedUpStateChanged};
    return notifyList;
}

void SpeedUpView::HandleMessage(const Message::MessageBody& message) {
    if (message.name == MessageName::OnSpeedUpTimeChanged) {
        RefreshTime();
    } else if (message.name == MessageName::OnSpeedUpStateChanged) {
        if (timeLabel) timeLabel->gameObject().SetActive(message.Count() > 0 && message.Get<bool>(0));
    }
}

void SpeedUpView::OnFreeClick() {
    auto& prefs = LocalPrefsManager::Instance();
    if (!prefs.SpeedUpIsFree()) return;  // a second tap in the same frame
    // The free claim is marked as used before the time is added, so anything that reacts to the
    // new time, such as the main button's red point, already finds it spent.
    prefs.SetSpeedUpIsFree(false);
    ShowButtons(false);
    SpeedUp().AddSpeedUpTime();
}

// Static, and its callbacks capture nothing, so the time is still added if the window has closed
// by the end of the video. The show is reported only in the callback that also grants the time.
void SpeedUpView::OnVideoClick() {
    UmengHelper::ReportVideoClick(UmengEventName::speed_up);
    VideoHelper::PlayVideoAd(
        [](const std::string&) {
            UmengHelper::ReportVideoShow(UmengEventName::speed_up);
            SpeedUp().AddSpeedUpTime();
        },
        [] { HintHelper::ShowHintView(HintStr::NoVideoStr); }, ShowAdPlace::SpeedUp);
}
