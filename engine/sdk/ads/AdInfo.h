#pragma once
// What the ad network tells about the ad of one unit: who served it and for which unit.
#include <string>

namespace engine {

struct AdInfo {
    // Name of the network that served the ad; empty when nothing is known of the unit.
    std::string networkName;
    std::string adUnitIdentifier;
    // Placement name given to the show, empty before one.
    std::string placement;
};

// Why a load or a show failed.
struct AdError {
    int code = 0;
    std::string message;
};

// What a rewarded ad pays, as the network reports it.
struct AdReward {
    std::string label;
    int amount = 0;
};

// Where a banner sits on the screen.
enum class BannerPosition { TopCenter, BottomCenter };

}  // namespace engine
