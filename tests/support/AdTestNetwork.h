#pragma once
// The simulated ad network with the fixed timings the ad, reward and dialog suites count on:
// start-up 0.5 s, loads 1 s, videos 5 s, interstitials 3 s, every load filled.
#include "engine/sdk/ads/SimulatedAdNetwork.h"

#include <string>

namespace testing_support {

struct AdTimings {
    static constexpr double kInitSeconds = 0.5;
    static constexpr double kLoadSeconds = 1.0;
    static constexpr double kVideoSeconds = 5.0;
    static constexpr double kInterstitialSeconds = 3.0;
};
inline const std::string kTestAdNetworkName = "SimNet";

inline engine::SimulatedAdNetworkSettings TestAdNetworkSettings() {
    engine::SimulatedAdNetworkSettings s;
    s.networkName = kTestAdNetworkName;
    s.initDelaySeconds = AdTimings::kInitSeconds;
    s.loadDelaySeconds = AdTimings::kLoadSeconds;
    s.fill = engine::AdFillMode::AlwaysFill;
    s.rewardedSeconds = AdTimings::kVideoSeconds;
    s.interstitialSeconds = AdTimings::kInterstitialSeconds;
    s.seed = 7;
    return s;
}

}  // namespace testing_support
