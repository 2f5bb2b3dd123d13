#pragma once
// Everything the ad network reports, one event list per occurrence. Events arrive on the main
// thread, inside a frame.
#include "engine/sdk/ads/AdInfo.h"
#include "engine/sdk/ads/AdSignal.h"

#include <string>

namespace engine {

// Events of a full-screen format (interstitial; the rewarded format adds its reward).
struct FullscreenAdEvents {
    AdSignal<const std::string&, const AdInfo&> loaded;
    AdSignal<const std::string&, const AdError&> loadFailed;
    AdSignal<const std::string&, const AdError&, const AdInfo&> displayFailed;
    AdSignal<const std::string&, const AdInfo&> displayed;
    AdSignal<const std::string&, const AdInfo&> clicked;
    AdSignal<const std::string&, const AdInfo&> hidden;
};

struct RewardedAdEvents : FullscreenAdEvents {
    // The ad was watched to the end.
    AdSignal<const std::string&, const AdReward&, const AdInfo&> receivedReward;
};

struct BannerAdEvents {
    AdSignal<const std::string&, const AdInfo&> clicked;
    AdSignal<const std::string&, const AdInfo&> loaded;
    AdSignal<const std::string&, const AdError&> loadFailed;
    AdSignal<const std::string&, const AdInfo&> expanded;
    AdSignal<const std::string&, const AdInfo&> collapsed;
};

struct AdNetworkEvents {
    // The network finished starting; loads may go out now.
    AdSignal<> sdkInitialized;
    RewardedAdEvents rewarded;
    FullscreenAdEvents interstitial;
    BannerAdEvents banner;
};

}  // namespace engine
