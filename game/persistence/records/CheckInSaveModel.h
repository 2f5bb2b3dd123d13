#pragma once
// The last daily check-in: which day of the cycle was claimed and when.
#include "game/persistence/records/JsonMember.h"

#include <cstdint>

struct CheckInSaveModel {
    // Identifier of the last check-in day claimed.
    std::int32_t CheckInId = 0;
    // Local time stamp (seconds) of that claim.
    std::int64_t CheckInTime = 0;

    bool operator==(const CheckInSaveModel&) const = default;
};

inline void to_json(nlohmann::json& j, const CheckInSaveModel& m) {
    j = nlohmann::json{{"CheckInId", m.CheckInId}, {"CheckInTime", m.CheckInTime}};
}

inline void from_json(const nlohmann::json& j, CheckInSaveModel& m) {
    m = CheckInSaveModel{};
    persistence_json::ReadMember(j, "CheckInId", m.CheckInId);
    persistence_json::ReadMember(j, "CheckInTime", m.CheckInTime);
}
