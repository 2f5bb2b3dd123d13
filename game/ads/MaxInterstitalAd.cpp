/*
 * Keeps an interstitial loaded by tying the network's events to new loads. A failed load waits for
 * the manager's delayed reload, while a failed display, a display and a close each load at once. A
 * show also restarts the pacing counter in IntersAdsManager.
 */
#include "game/ads/MaxInterstitalAd.h"

#include "game/ads/IntersAdsManager.h"
#include "game/ads/MaxAdManager.h"
#include "game/analytics/KibanaEventDispatcher.h"

void MaxInterstitalAd::RealInit() {
    auto& events = Sdk().events().interstitial;
    // A successful load ends the back-off, so the next failure waits 2 seconds again.
    Hold(events.loaded.Connect([this](const std::string&, const engine::AdInfo&) { retryAttempt = 0; }));
    Hold(events.loadFailed.Connect([this](const std::string&, const engine::AdError&) { OnLoadFailed(); }));
    Hold(events.displayFailed.Connect(
        [this](const std::string&, const engine::AdError&, const engine::AdInfo&) { LoadAds(unitId); }));
    Hold(events.displayed.Connect(
        [this](const std::string& adUnitId, const engine::AdInfo& info) { OnDisplayed(adUnitId, info); }));
    Hold(events.clicked.Connect([](const std::string&, const engine::AdInfo&) {}));
    Hold(events.hidden.Connect([this](const std::string&, const engine::AdInfo&) { LoadAds(unitId); }));
}

void MaxInterstitalAd::LoadAds(const std::string& id) { Sdk().LoadInterstitial(id); }

bool MaxInterstitalAd::RealIsReady() { return Sdk().IsInterstitialReady(unitId); }

// The close callback is ignored, as an interstitial pays no reward. When no ad is ready, the
// method returns before the pacing counter is touched.
void MaxInterstitalAd::RealShowAds(const std::string& id, MaxCloseCallback::CloseCallback, ShowAdPlace place) {
    if (!Sdk().IsInterstitialReady(id)) return;
    Sdk().ShowInterstitial(id, ShowAdPlaceName(place));
    IntersAdsManager::Instance().PlayIntersAdsComplete();
    LoadAds(unitId);
}

// The count is raised before the delay is worked out, so the first failure waits 2 seconds and the
// second 4.
void MaxInterstitalAd::OnLoadFailed() {
    ++retryAttempt;
    if (maxAdManager) maxAdManager->SetInterstitalInvoke(static_cast<float>(RetryDelaySeconds(retryAttempt)));
}

// The placement comes from showAdPlace, which ShowAds stored before the show, because the event
// does not carry it.
void MaxInterstitalAd::OnDisplayed(const std::string& adUnitId, const engine::AdInfo& info) {
    KibanaEvent::KibanaEventDispatcher::Instance().AddMonetezationAdsEvent(
        KibanaEvent::KibanaAdsType::interstitial, std::string(), adUnitId, info.networkName, "impression",
        ShowAdPlaceName(showAdPlace));
    LoadAds(unitId);
}
