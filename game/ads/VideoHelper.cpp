/*
 * Runs one rewarded-video request from the call to its payout, with the request held in a single
 * static state. PlayVideoAd stores the callbacks and placement, then pays at once off device,
 * shows a ready video, or opens the loading window, whose answer leads back to ShowReadyVideo or
 * to the failure callback. The ad's close callback ends in VideoCloseCallback, which counts a paid
 * video before it pays.
 */
#include "game/ads/VideoHelper.h"

#include "engine/core/ResetRegistry.h"
#include "game/ads/MaxAdManager.h"
#include "game/ads/MaxAdsPoint.h"
#include "game/ads/VideoLoadingModel.h"
#include "game/ads/hooks/AdsHooks.h"
#include "game/core/hooks/CoreHooks.h"
#include "game/core/platform/PlatformUtils.h"
#include "game/persistence/LocalPrefsManager.h"

#include <memory>

VideoHelper::State& VideoHelper::S() {
    static State state;
    if (!state.resetRegistered) {
        state.resetRegistered = true;
        engine::ResetRegistry::Add([] { state = State{}; });
    }
    return state;
}

ShowAdPlace VideoHelper::showAdPlace() { return S().showAdPlace; }

void VideoHelper::PlayVideoAd(OnVideoPlaySuccess playRewardVideoSuccess, OnVideoPlayFail playRewardVideoFailure,
                              ShowAdPlace showAdPlaceTemp) {
    State& state = S();
    // Stored before any branch, because the window and close callbacks carry no request data and
    // read it back from here.
    state.videoPlaySuccess = std::move(playRewardVideoSuccess);
    state.videoPlayFail = std::move(playRewardVideoFailure);
    state.showAdPlace = showAdPlaceTemp;

    if (!PlatformUtils::IsAndoridPlatform() && !PlatformUtils::IsIOSPlatform()) {
        // Desktop builds show no ad: the reward is paid and counted for the challenges only.
        OnVideoWatch();
        // A copy, since the callback may start another request, which would replace the stored
        // function while it runs.
        auto success = state.videoPlaySuccess;
        if (success) success(std::string());
        return;
    }

    // The pointer is null until the ad manager's Init; that case also goes to the loading window.
    auto& video = MaxAdManager::Instance().maxVideoAd;
    if (video && video->IsReady()) {
        ShowReadyVideo();
        return;
    }
    auto model = std::make_shared<VideoLoadingModel>();
    model->OnRewardVideoCanShowNow = [] { VideoHelper::LoadingVideoSuccess(); };
    model->OnRewardVideoLoadingFailure = [] { VideoHelper::LoadingVideoFail(); };
    WindowOpener::Show(WindowID::NetLoadingView, model);
}

void VideoHelper::ShowReadyVideo() {
    auto& video = MaxAdManager::Instance().maxVideoAd;
    if (!video) return;
    video->ShowAds([](const std::string& platform, bool isRewarded) { VideoHelper::VideoCloseCallback(platform, isRewarded); },
                   S().showAdPlace);
}

void VideoHelper::LoadingVideoSuccess() { ShowReadyVideo(); }

void VideoHelper::LoadingVideoFail() {
    auto failure = S().videoPlayFail;
    if (failure) failure();
}

void VideoHelper::VideoCloseCallback(const std::string& placementId, bool isRewarded) {
    State& state = S();
    if (!isRewarded) {
        auto failure = state.videoPlayFail;
        if (failure) failure();
        return;
    }
    // Counting comes first because the milestones read the lifetime count: with 9 stored, it
    // becomes 10 here and the next call sees the 10th video.
    OnVideoWatch();
    MaxAdsPoint::WatchVideoEvent();
    auto success = state.videoPlaySuccess;
    if (success) success(placementId);
}

void VideoHelper::OnVideoWatch() {
    // A true result means the counter has raised the lifetime count too, so returning here avoids
    // counting the video twice.
    if (VideoWatchCounter* counter = AdsHooks::videoWatchCounter.get(); counter && counter->CountVideoWatch()) return;
    // Before the gameplay managers exist only the lifetime count can be kept; the attribution
    // milestones read it.
    auto& prefs = LocalPrefsManager::Instance();
    prefs.SetTotalWatchVideoTimes(prefs.TotalWatchVideoTimes() + 1);
}
