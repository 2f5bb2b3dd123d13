#pragma once
// One stage of an ad for the internal reporter: the common members plus the stage
// (AdState member name), the placement id, the ad network, what happened and the ad unit.
#include "game/analytics/KibanaBaseModel.h"

namespace KibanaEvent {

class AdsInternalModel : public KibanaBaseModel {
public:
    KibanaText ad_stage;
    KibanaText ad_placement_id;
    KibanaText ad_platform;
    KibanaText ad_message;
    KibanaText ad_unit;

    nlohmann::ordered_json ToJson() const override;
    bool FromJson(const nlohmann::json& json) override;
};

}  // namespace KibanaEvent
