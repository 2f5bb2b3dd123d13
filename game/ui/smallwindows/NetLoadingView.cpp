/*
 * Polls for a rewarded video from the window update and ends in one of two callbacks taken from
 * the VideoLoadingModel. OnWindowUpdate keeps the clock, Check turns the answer into an outcome,
 * and `outcomeReported_` stops the polling after it. The clock starts at creation, so showing the
 * window again replaces the callbacks but does not extend the wait.
 */
#include "game/ui/smallwindows/NetLoadingView.h"

#include "engine/core/ResetRegistry.h"
#include "engine/core/Time.h"
#include "game/ads/MaxAdManager.h"
#include "game/ads/VideoLoadingModel.h"
#include "game/core/Debugger.h"
#include "game/ui/facade/GameUIUtils.h"

void NetLoadingView::SetVideoReadyCheck(std::function<bool()> check) {
    static bool resetRegistered = false;
    if (!resetRegistered) {
        resetRegistered = true;
        engine::ResetRegistry::Add([] {
            // Clearing the flag along with the query lets the next call register the hook again
            // after a reset.
            readyCheck_ = nullptr;
            resetRegistered = false;
        });
    }
    readyCheck_ = std::move(check);
}

bool NetLoadingView::IsVideoReady() {
    if (readyCheck_) return readyCheck_();
    // The video object exists once the ad manager has started.
    if (!MaxAdManager::HasInstance()) return false;
    auto& video = MaxAdManager::Instance().maxVideoAd;
    return video && video->IsReady();
}

void NetLoadingView::OnCreatWindow() {
    startTime = engine::Time::time();
    lastCheckTime = startTime;
}

void NetLoadingView::OnShowWindow(ContextPtr baseWindowContextData) { TakeCallbacks(baseWindowContextData); }

void NetLoadingView::OnWindowHideShow(ContextPtr baseWindowContextData) { TakeCallbacks(baseWindowContextData); }

void NetLoadingView::TakeCallbacks(const ContextPtr& contextData) {
    auto* model = dynamic_cast<VideoLoadingModel*>(contextData.get());
    if (!model) {
        Debugger::LogError("baseWindowContextData can not be null");
        return;
    }
    onRewardVideoCanShowNow = model->OnRewardVideoCanShowNow;
    onRewardVideoLoadingFailure = model->OnRewardVideoLoadingFailure;
}

void NetLoadingView::OnWindowUpdate() {
    // While the window fades out after its outcome it keeps updating; it must not report twice.
    if (outcomeReported_) return;
    const double now = engine::Time::time();
    // The deadline is tested first, so the last check runs even if the previous one was less than
    // 0.3 seconds ago.
    if (now - startTime >= TOTAL_CHECK_TIME) {
        Check(true);
    } else if (now - lastCheckTime >= WAIT_CHECK_TIME) {
        // Counted from the real check time: one made at 0.35 seconds puts the next at 0.65 or
        // later.
        lastCheckTime = now;
        Check(false);
    }
}

void NetLoadingView::Check(bool final) {
    if (IsVideoReady()) {
        outcomeReported_ = true;
        // Copied first: the callback may open windows, and closing may end this object.
        auto canShow = onRewardVideoCanShowNow;
        if (canShow) canShow();
        GameUIUtils::CloseWindow(WindowID::NetLoadingView);
        return;
    }
    if (!final) return;
    outcomeReported_ = true;
    // Copied for the same reason as above, but here the window closes before the callback runs.
    auto failure = onRewardVideoLoadingFailure;
    GameUIUtils::CloseWindow(WindowID::NetLoadingView);
    if (failure) failure();
}
