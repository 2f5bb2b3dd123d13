#pragma once
// Body of the internal ad-stage report: {"record": [event, ...]}.
#include "game/analytics/AdsInternalModel.h"
#include "game/network/RequestInput.h"

#include <memory>
#include <vector>

namespace KibanaEvent {

class KibanaAdsInternalRequestInput : public RequestInput {
public:
    std::vector<std::shared_ptr<AdsInternalModel>> record;

    std::string ToJson() const override;
};

}  // namespace KibanaEvent
