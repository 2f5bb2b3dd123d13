#pragma once
// One mysterious-box reward of the SpecialReward table.
#include "game/core/types/RewardType.h"

#include <cstdint>

class MysteriousBoxModel {
public:
    // special_reward_id.
    std::int32_t RewardId = 0;
    // special_reward_type.
    ::RewardType RewardType = ::RewardType::Null;
    // special_reward_num.
    double RewardNum = 0;
};
