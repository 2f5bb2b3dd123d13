#pragma once
// The members every reported ad event carries: who and what device (twelve members filled once
// after login), when, what kind and where in the game. All text; an unset member is sent as null.
#include "game/analytics/KibanaJsonFields.h"

namespace KibanaEvent {

class KibanaBaseModel {
public:
    virtual ~KibanaBaseModel() = default;

    KibanaText uid;
    KibanaText app_pkg;
    KibanaText app_id;
    KibanaText app_version;
    KibanaText platform;
    KibanaText country;
    KibanaText gaid;
    KibanaText idfa;
    KibanaText idfv;
    KibanaText android_id;
    KibanaText language;
    // Whole hours of the local time-zone offset, as decimal text.
    KibanaText timezone;
    // Event time in UTC milliseconds, as decimal text.
    KibanaText timestamp_milli;
    // KibanaAdsType member name.
    KibanaText category;
    // ShowAdPlace member name.
    KibanaText ad_local_place;

    // Copies the twelve device members and the category from `base`.
    void CopyDeviceFields(const KibanaBaseModel& base);

    // One JSON object, one member per field.
    virtual nlohmann::ordered_json ToJson() const;
    // Reads a JSON object; false when it is not an object or a member is neither text nor null.
    virtual bool FromJson(const nlohmann::json& json);

protected:
    static const KibanaFieldTable<KibanaBaseModel>& BaseFields();
};

}  // namespace KibanaEvent
