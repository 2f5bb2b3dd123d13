/*
 * Decides when an interstitial is due from a saved reward counter and an interval held in memory.
 */
#include "game/ads/IntersAdsManager.h"

#include "game/core/Debugger.h"
#include "game/persistence/LocalPrefsManager.h"

void IntersAdsManager::SetIntersAdInterval(int interval) {
    // The interval divides the counter; a value of 0 would make the test meaningless.
    if (interval <= 0) {
        Debugger::LogWarning("interstitial interval " + std::to_string(interval) + " ignored");
        return;
    }
    IntersAdInterval = interval;
}

void IntersAdsManager::AddCount() {
    auto& prefs = LocalPrefsManager::Instance();
    prefs.SetReceiveInterAdsCount(prefs.ReceiveInterAdsCount() + 1);
}

// With an interval of 3, counts 0, 3 and 6 pass while 1, 2 and 4 do not. The interval is a public
// field, so it is tested here again before the division.
bool IntersAdsManager::IsPlayIntersAds() {
    if (!IsShowIntersAds || IntersAdInterval <= 0) return false;
    return LocalPrefsManager::Instance().ReceiveInterAdsCount() % IntersAdInterval == 0;
}

void IntersAdsManager::PlayIntersAdsComplete() { LocalPrefsManager::Instance().SetReceiveInterAdsCount(0); }
