#pragma once
// The ad-mediation service as the game sees it: start-up, rewarded videos, interstitials and
// the banner, each by ad-unit identifier, with their events. A real SDK binding implements
// this; by default the simulated network stands in. Main thread only.
#include "engine/sdk/ads/AdInfo.h"
#include "engine/sdk/ads/AdNetworkEvents.h"
#include "engine/ui/Color.h"

#include <memory>
#include <string>

namespace engine {

class AdNetwork {
public:
    virtual ~AdNetwork() = default;

    // Start-up: the key and the user identifier go in before InitializeSdk.
    virtual void SetSdkKey(const std::string& sdkKey) = 0;
    virtual void SetUserId(const std::string& userId) = 0;
    // Starts the service; sdkInitialized follows once it is up.
    virtual void InitializeSdk() = 0;
    virtual bool IsInitialized() const = 0;

    // Rewarded videos: load one for the unit, ask whether one is ready, show it.
    virtual void LoadRewardedAd(const std::string& adUnitId) = 0;
    virtual bool IsRewardedAdReady(const std::string& adUnitId) const = 0;
    virtual void ShowRewardedAd(const std::string& adUnitId, const std::string& placement) = 0;

    // Interstitials, the same way without a reward.
    virtual void LoadInterstitial(const std::string& adUnitId) = 0;
    virtual bool IsInterstitialReady(const std::string& adUnitId) const = 0;
    virtual void ShowInterstitial(const std::string& adUnitId, const std::string& placement) = 0;

    // Banners: created (and loaded) at a position, shown and hidden on request.
    virtual void CreateBanner(const std::string& adUnitId, BannerPosition position) = 0;
    virtual void SetBannerBackgroundColor(const std::string& adUnitId, const Color& color) = 0;
    virtual void ShowBanner(const std::string& adUnitId) = 0;
    virtual void HideBanner(const std::string& adUnitId) = 0;

    // What is known of the unit's ad (network name, unit); empty fields when nothing is.
    virtual AdInfo GetAdInfo(const std::string& adUnitId) const = 0;

    // The events of every format.
    AdNetworkEvents& events() { return events_; }

    // The network the game talks to: the one installed, else a simulated network made on first
    // use. Dropped by the process reset.
    static AdNetwork& Current();
    // Replaces the current network (a real binding, or a test double).
    static void Install(std::unique_ptr<AdNetwork> network);

private:
    AdNetworkEvents events_;
};

}  // namespace engine
