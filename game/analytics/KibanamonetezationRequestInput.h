#pragma once
// Body of the ad-impression report: {"record": [event, ...]}.
#include "game/analytics/KibanaMonetezationAdsModel.h"
#include "game/analytics/KibanaRecordRequestInput.h"

namespace KibanaEvent {

using KibanamonetezationRequestInput = KibanaRecordRequestInput<KibanaMonetezationAdsModel>;

}  // namespace KibanaEvent
