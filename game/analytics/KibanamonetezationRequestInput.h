#pragma once
// Body of the ad-impression report: {"record": [event, ...]}.
#include "game/analytics/KibanaMonetezationAdsModel.h"
#include "game/network/RequestInput.h"

#include <memory>
#include <vector>

namespace KibanaEvent {

class KibanamonetezationRequestInput : public RequestInput {
public:
    std::vector<std::shared_ptr<KibanaMonetezationAdsModel>> record;

    std::string ToJson() const override;
};

}  // namespace KibanaEvent
