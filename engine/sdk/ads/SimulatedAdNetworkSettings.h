#pragma once
// How the simulated ad network behaves: resources/Settings/AdNetwork.json, overridable from the
// data folder like every setting. The fill and load members are also the test controls.
#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>

namespace engine {

enum class AdFillMode {
    Random,      // each load fills with probability fillRate
    AlwaysFill,  // every load fills
    NeverFill,   // every load fails with no fill
};

struct SimulatedAdNetworkSettings {
    // Shown on the overlay and reported as the serving network.
    std::string networkName = "SimNet";
    // Seconds of real time from a load request to its result.
    double loadDelaySeconds = 1.5;
    // Seconds from InitializeSdk to the initialised event.
    double initDelaySeconds = 0.5;
    // Chance that a load fills, 0..1 (Random mode).
    double fillRate = 0.9;
    AdFillMode fill = AdFillMode::Random;
    // Loads and the start-up answer in the next frame, whatever the delays say.
    bool instantLoad = false;
    // Length of the countdown of a rewarded video and of an interstitial, in seconds.
    double rewardedSeconds = 5;
    double interstitialSeconds = 3;
    // What a finished rewarded video pays, as reported by the network.
    std::string rewardLabel = "reward";
    int rewardAmount = 1;
    // Random seed of the fill decisions; 0 draws one.
    std::uint32_t seed = 0;
    // Template of the full-screen overlay, and its titles.
    std::string overlayTemplate = "Windows/AdOverlay";
    std::string rewardedTitle = "Rewarded video";
    std::string interstitialTitle = "Advertisement";
    // Overlay panel order: above every window.
    int overlaySortingOrder = 30000;

    // The shipped settings with the user's overrides; unknown or mistyped members keep their
    // defaults (logged).
    static SimulatedAdNetworkSettings Load();
    // Reads the members present in `json` over the defaults.
    static SimulatedAdNetworkSettings FromJson(const nlohmann::json& json);
    // Seconds a load takes under these settings.
    double EffectiveLoadDelay() const { return instantLoad ? 0 : loadDelaySeconds; }
    double EffectiveInitDelay() const { return instantLoad ? 0 : initDelaySeconds; }
};

}  // namespace engine
