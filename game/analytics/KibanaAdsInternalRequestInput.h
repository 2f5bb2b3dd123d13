#pragma once
// Body of the internal ad-stage report: {"record": [event, ...]}.
#include "game/analytics/AdsInternalModel.h"
#include "game/analytics/KibanaRecordRequestInput.h"

namespace KibanaEvent {

using KibanaAdsInternalRequestInput = KibanaRecordRequestInput<AdsInternalModel>;

}  // namespace KibanaEvent
