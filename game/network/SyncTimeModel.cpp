/*
 * Fills both clock values independently; SyncTimeRequestOutput::Parse afterwards checks only the
 * seconds, not the milliseconds.
 */
#include "game/network/SyncTimeModel.h"

#include "game/config/ConfigJson.h"

#include <nlohmann/json.hpp>

void from_json(const nlohmann::json& j, SyncTimeModel& value) {
    config_json::ReadMember(j, "timestamp", value.timestamp);
    config_json::ReadMember(j, "timestamp_milli", value.timestamp_milli);
}
