/*
 * Adds the ad-stage members to the common event members, using one field table for both writing
 * and reading.
 */
#include "game/analytics/AdsInternalModel.h"

namespace KibanaEvent {
namespace {

const KibanaFieldTable<AdsInternalModel>& OwnFields() {
    using M = AdsInternalModel;
    static const KibanaFieldTable<M> fields = {
        {"ad_stage", &M::ad_stage},       {"ad_placement_id", &M::ad_placement_id}, {"ad_platform", &M::ad_platform},
        {"ad_message", &M::ad_message},   {"ad_unit", &M::ad_unit},
    };
    return fields;
}

}  // namespace

nlohmann::ordered_json AdsInternalModel::ToJson() const {
    // The base members go first, and the ordered JSON keeps that order.
    auto json = KibanaBaseModel::ToJson();
    WriteKibanaFields(json, *this, OwnFields());
    return json;
}

bool AdsInternalModel::FromJson(const nlohmann::json& json) {
    // If the base members fail to read, the own members are left untouched.
    return KibanaBaseModel::FromJson(json) && ReadKibanaFields(json, *this, OwnFields());
}

}  // namespace KibanaEvent
