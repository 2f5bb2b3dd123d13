/*
 * Passes the lifetime video count to the attribution helper and reports a server key event when
 * the helper returns one.
 */
#include "game/ads/MaxAdsPoint.h"

#include "game/analytics/AdjustHelper.h"
#include "game/network/Client.h"
#include "game/persistence/LocalPrefsManager.h"

void MaxAdsPoint::WatchVideoEvent() {
    const auto total = LocalPrefsManager::Instance().TotalWatchVideoTimes();
    if (const auto keyEvent = AdjustHelper::Instance().TraceVideoWatched(total)) Client::ReportKeyEvent(*keyEvent);
}
