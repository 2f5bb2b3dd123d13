#pragma once
// Answer of the internal ad-stage report: nothing beyond the raw body.
#include "game/network/RequestOutput.h"

namespace KibanaEvent {

class KibanaAdsInternalRequestOutput : public RequestOutput {};

}  // namespace KibanaEvent
