#pragma once
// The mysterious-box reward drawn by the server; id and type are integers written as text.
#include <nlohmann/json_fwd.hpp>

#include <string>

class SpecialRewardModel {
public:
    std::string special_reward_id;
    std::string special_reward_type;
    double special_reward_num = 0;
};

void from_json(const nlohmann::json& j, SpecialRewardModel& value);
