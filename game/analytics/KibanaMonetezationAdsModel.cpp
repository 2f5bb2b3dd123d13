/*
 * Writes and reads an ad event in two steps, the base members first and then its own through one
 * shared table.
 */
#include "game/analytics/KibanaMonetezationAdsModel.h"

namespace KibanaEvent {
namespace {

const KibanaFieldTable<KibanaMonetezationAdsModel>& OwnFields() {
    using M = KibanaMonetezationAdsModel;
    // A field without a row here is neither sent nor restored from the store.
    static const KibanaFieldTable<M> fields = {
        {"ad_placement_id", &M::ad_placement_id},
        {"ad_platform", &M::ad_platform},
        {"ad_unit", &M::ad_unit},
        {"ad_message", &M::ad_message},
    };
    return fields;
}

}  // namespace

nlohmann::ordered_json KibanaMonetezationAdsModel::ToJson() const {
    auto json = KibanaBaseModel::ToJson();
    WriteKibanaFields(json, *this, OwnFields());
    return json;
}

bool KibanaMonetezationAdsModel::FromJson(const nlohmann::json& json) {
    // A false from either half makes KibanaEventStore::Load set the whole stored queue aside, not
    // just this event.
    return KibanaBaseModel::FromJson(json) && ReadKibanaFields(json, *this, OwnFields());
}

}  // namespace KibanaEvent
