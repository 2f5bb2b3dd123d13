#pragma once
// Kinds of reported ad events; the member name is sent as the event's category.
#include <string>

namespace KibanaEvent {

enum class KibanaAdsType { interstitial = 0, incentive = 1, banner = 2 };

// "interstitial", "incentive" or "banner".
std::string KibanaAdsTypeName(KibanaAdsType type);

}  // namespace KibanaEvent
