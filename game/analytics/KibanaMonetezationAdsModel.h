#pragma once
// One ad impression: the common members plus the placement id, the ad network, the ad unit and
// what happened ("impression").
#include "game/analytics/KibanaBaseModel.h"

namespace KibanaEvent {

class KibanaMonetezationAdsModel : public KibanaBaseModel {
public:
    KibanaText ad_placement_id;
    KibanaText ad_platform;
    KibanaText ad_unit;
    KibanaText ad_message;

    nlohmann::ordered_json ToJson() const override;
    bool FromJson(const nlohmann::json& json) override;
};

}  // namespace KibanaEvent
