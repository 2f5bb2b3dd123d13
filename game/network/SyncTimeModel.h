#pragma once
// The server clock: UTC seconds and milliseconds.
#include <nlohmann/json_fwd.hpp>

#include <cstdint>

class SyncTimeModel {
public:
    std::int64_t timestamp = 0;
    std::int64_t timestamp_milli = 0;
};

void from_json(const nlohmann::json& j, SyncTimeModel& value);
