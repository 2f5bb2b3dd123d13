#pragma once
// Answer of the ad-impression report: nothing beyond the raw body.
#include "game/network/RequestOutput.h"

namespace KibanaEvent {

class KibanaMonetezationRequestOutput : public RequestOutput {};

}  // namespace KibanaEvent
