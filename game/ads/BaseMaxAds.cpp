/*
 * Does the work common to the ad kinds around their own network calls: ShowAds records who asked
 * and from where, then either pays at once or passes on to the subclass.
 */
#include "game/ads/BaseMaxAds.h"

#include "game/core/platform/PlatformUtils.h"

#include <algorithm>
#include <cmath>

// The fields are set before RealInit because a subclass may read them there, as the banner does
// with unitId.
void BaseMaxAds::Init(const std::string& id, MaxAdManager* manager) {
    unitId = id;
    maxAdManager = manager;
    RealInit();
}

bool BaseMaxAds::IsReady() {
    if (PlatformUtils::IsEditorPlatform()) return true;
    return RealIsReady();
}

void BaseMaxAds::ShowAds(MaxCloseCallback::CloseCallback callback, ShowAdPlace place) {
    closeCallback = std::move(callback);
    showAdPlace = place;
    if (PlatformUtils::IsEditorPlatform()) {
        // No ad runs in the editor: the show pays at once.
        auto paid = closeCallback;
        // Called through a copy, so a callback that starts another show can replace closeCallback
        // while it runs.
        if (paid) paid(std::string(), true);
        return;
    }
    RealShowAds(unitId, closeCallback, showAdPlace);
}

std::string BaseMaxAds::GetAdType() const { return Sdk().GetAdInfo(unitId).networkName; }

std::string BaseMaxAds::GetAdPlacementId() const { return Sdk().GetAdInfo(unitId).adUnitIdentifier; }

// Attempt 3 gives 8 seconds; attempt 9 is cut to 6 and gives 64; a negative attempt counts as 0
// and gives 1.
double BaseMaxAds::RetryDelaySeconds(int attempt) {
    return std::pow(2.0, std::min(kMaxRetryExponent, std::max(0, attempt)));
}
