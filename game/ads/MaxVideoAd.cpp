/*
 * Runs a rewarded video from load to payment. ShowAds in the base stores the callback, RealShowAds
 * raises IsShowVideoAd and starts the video, and the reward event reports the impression, lowers
 * the flag and pays through the stored callback. Closing the video or failing to display it lowers
 * the flag too and loads the next one.
 */
#include "game/ads/MaxVideoAd.h"

#include "game/ads/MaxAdManager.h"
#include "game/analytics/KibanaEventDispatcher.h"
#include "game/analytics/UmengHelper.h"

void MaxVideoAd::RealInit() {
    auto& events = Sdk().events().rewarded;
    Hold(events.loaded.Connect([this](const std::string&, const engine::AdInfo&) { OnLoaded(); }));
    Hold(events.loadFailed.Connect([this](const std::string&, const engine::AdError&) { OnLoadFailed(); }));
    Hold(events.displayFailed.Connect(
        [this](const std::string&, const engine::AdError&, const engine::AdInfo&) { OnDisplayFailed(); }));
    Hold(events.displayed.Connect([](const std::string&, const engine::AdInfo&) {}));
    Hold(events.clicked.Connect([](const std::string&, const engine::AdInfo&) {}));
    Hold(events.hidden.Connect([this](const std::string&, const engine::AdInfo&) { OnHidden(); }));
    Hold(events.receivedReward.Connect([this](const std::string& adUnitId, const engine::AdReward&, const engine::AdInfo& info) {
        OnReceivedReward(adUnitId, info);
    }));
}

void MaxVideoAd::LoadAds(const std::string& id) { Sdk().LoadRewardedAd(id); }

// Asking has a side effect: each call reports an attempt to show, so it should be asked once per
// request and not polled.
bool MaxVideoAd::RealIsReady() {
    UmengHelper::ReportVideoTryShow();
    return Sdk().IsRewardedAdReady(unitId);
}

// Readiness is asked of the network directly, as RealIsReady would report a second attempt. The
// callback parameter is unused because the reward event pays through closeCallback.
void MaxVideoAd::RealShowAds(const std::string& id, MaxCloseCallback::CloseCallback, ShowAdPlace place) {
    if (!Sdk().IsRewardedAdReady(id)) return;
    UmengHelper::ReportVideoAdShow();
    // Set before the show: the focus leaves the game as the video starts.
    IsShowVideoAd = true;
    Sdk().ShowRewardedAd(id, ShowAdPlaceName(place));
}

void MaxVideoAd::OnLoaded() { retryAttempt = 0; }

// The raised count sets the wait: 2 seconds after the first failure, 64 from the sixth on.
void MaxVideoAd::OnLoadFailed() {
    ++retryAttempt;
    if (maxAdManager) maxAdManager->SetVideoInvoke(static_cast<float>(RetryDelaySeconds(retryAttempt)));
}

void MaxVideoAd::OnDisplayFailed() {
    // Nothing is on screen after all.
    IsShowVideoAd = false;
    LoadAds(unitId);
}

void MaxVideoAd::OnHidden() {
    // A video closed before its reward leaves nothing on screen either; the focus it gave back
    // has already been ignored.
    IsShowVideoAd = false;
    LoadAds(unitId);
}

void MaxVideoAd::OnReceivedReward(const std::string& adUnitId, const engine::AdInfo& info) {
    KibanaEvent::KibanaEventDispatcher::Instance().AddMonetezationAdsEvent(
        KibanaEvent::KibanaAdsType::incentive, std::string(), adUnitId, info.networkName, "impression",
        ShowAdPlaceName(showAdPlace));
    // Lowered before the callback runs, so the code it calls no longer sees a video on screen.
    IsShowVideoAd = false;
    if (!closeCallback) return;
    // The member is emptied before the call, so a second reward event for the same show pays
    // nothing, and a callback that starts a new show can store its own without losing it
    // afterwards.
    auto callback = std::move(closeCallback);
    // A moved-from std::function is not guaranteed to be empty, hence the explicit reset.
    closeCallback = nullptr;
    callback(info.networkName, true);
}
