/*
 * Reads and writes the common event members through one field table, which derived models extend
 * with their own. The table's order also decides which members CopyDeviceFields copies.
 */
#include "game/analytics/KibanaBaseModel.h"

namespace KibanaEvent {

const KibanaFieldTable<KibanaBaseModel>& KibanaBaseModel::BaseFields() {
    using M = KibanaBaseModel;
    // Keep the twelve device members, uid to timezone, in front: CopyDeviceFields copies indexes 0
    // to 11. A member inserted among them would push timezone out of the copy.
    static const KibanaFieldTable<M> fields = {
        {"uid", &M::uid},
        {"app_pkg", &M::app_pkg},
        {"app_id", &M::app_id},
        {"app_version", &M::app_version},
        {"platform", &M::platform},
        {"country", &M::country},
        {"gaid", &M::gaid},
        {"idfa", &M::idfa},
        {"idfv", &M::idfv},
        {"android_id", &M::android_id},
        {"language", &M::language},
        {"timezone", &M::timezone},
        {"timestamp_milli", &M::timestamp_milli},
        {"category", &M::category},
        {"ad_local_place", &M::ad_local_place},
    };
    return fields;
}

void KibanaBaseModel::CopyDeviceFields(const KibanaBaseModel& base) {
    const auto& fields = BaseFields();
    // The first twelve members of the table are the device members.
    for (std::size_t i = 0; i < 12; ++i) this->*(fields[i].second) = base.*(fields[i].second);
    // Copied by name because it sits after timestamp_milli, which belongs to the single event and
    // is not copied.
    category = base.category;
}

nlohmann::ordered_json KibanaBaseModel::ToJson() const {
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
    WriteKibanaFields(json, *this, BaseFields());
    return json;
}

bool KibanaBaseModel::FromJson(const nlohmann::json& json) {
    return json.is_object() && ReadKibanaFields(json, *this, BaseFields());
}

}  // namespace KibanaEvent
