/*
 * Maps each ad kind to its reported category text.
 */
#include "game/analytics/KibanaAdsType.h"

namespace KibanaEvent {

std::string KibanaAdsTypeName(KibanaAdsType type) {
    switch (type) {
        case KibanaAdsType::interstitial: return "interstitial";
        case KibanaAdsType::incentive: return "incentive";
        case KibanaAdsType::banner: return "banner";
    }
    // Reached only by a value outside the enum.
    return "interstitial";
}

}  // namespace KibanaEvent
