/*
 * Fills the reward from a JSON object. The library finds this function through the type's
 * namespace when ReadData calls get, so both must stay in the same one.
 */
#include "game/network/SpecialRewardModel.h"

#include "game/config/ConfigJson.h"

#include <nlohmann/json.hpp>

void from_json(const nlohmann::json& j, SpecialRewardModel& value) {
    config_json::ReadMember(j, "special_reward_id", value.special_reward_id);
    config_json::ReadMember(j, "special_reward_type", value.special_reward_type);
    config_json::ReadMember(j, "special_reward_num", value.special_reward_num);
}
