#pragma once
// Interstitial pacing: every IntersAdInterval-th cash reward claimed without a video may be
// followed by an interstitial. The counter is saved (ReceiveInterAdsCount); the interval and the
// switch start at 3 and on in every run and take the server's values after login.
#include "game/core/Singleton.h"

#include <cstdint>

class IntersAdsManager : public Singleton<IntersAdsManager> {
public:
    static constexpr int kDefaultInterval = 3;

    bool IsShowIntersAds = true;
    int IntersAdInterval = kDefaultInterval;

    // A server interval; 0 or less leaves the current one in force.
    void SetIntersAdInterval(int interval);
    void SetIsShowIntersAds(bool on) { IsShowIntersAds = on; }
    // A cash reward was granted without a video.
    void AddCount();
    // The saved counter is a whole multiple of the interval (0 included) and interstitials are on.
    bool IsPlayIntersAds();
    // An interstitial was shown: the counter starts again at 0.
    void PlayIntersAdsComplete();
};
