/*
 * Fills a UserTypeModel from the JSON members uid and utype, each through config_json::ReadMember.
 */
#include "game/network/UserTypeModel.h"

#include "game/config/ConfigJson.h"

#include <nlohmann/json.hpp>

void from_json(const nlohmann::json& j, UserTypeModel& value) {
    config_json::ReadMember(j, "uid", value.uid);
    config_json::ReadMember(j, "utype", value.utype);
}
