#pragma once
// Today's play time, counted towards the online rewards.
#include "game/persistence/records/JsonMember.h"

#include <cstdint>

struct DailyOnlineRecord {
    // Seconds played today.
    std::int32_t OnlineTime = 0;
    // Local time stamp (seconds) of the current login.
    std::int64_t CurrentLoginTime = 0;

    bool operator==(const DailyOnlineRecord&) const = default;
};

inline void to_json(nlohmann::json& j, const DailyOnlineRecord& m) {
    j = nlohmann::json{{"OnlineTime", m.OnlineTime}, {"CurrentLoginTime", m.CurrentLoginTime}};
}

inline void from_json(const nlohmann::json& j, DailyOnlineRecord& m) {
    m = DailyOnlineRecord{};
    persistence_json::ReadMember(j, "OnlineTime", m.OnlineTime);
    persistence_json::ReadMember(j, "CurrentLoginTime", m.CurrentLoginTime);
}
