#pragma once
// The ad part of the login answer: the SDK key and the ad units go to the ad manager, the
// interstitial interval and switch to the interstitial manager.
#include "game/config/CustomCofig.h"

class AdsLoginConfig {
public:
    // An empty key or unit, or an interval of 0 or less, leaves the one in force.
    static void Apply(const CustomCofig& config);
};
