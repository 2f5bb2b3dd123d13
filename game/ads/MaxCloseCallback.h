#pragma once
// How an ad object tells the one who showed it that the ad is over.
#include <functional>
#include <string>

class MaxCloseCallback {
public:
    // `platform`: the name of the network that served the ad (empty when none did);
    // `isRewarded`: the reward was earned.
    using CloseCallback = std::function<void(const std::string& platform, bool isRewarded)>;
};
