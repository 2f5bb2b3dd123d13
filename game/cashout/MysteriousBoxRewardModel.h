#pragma once
// What the server gave for one mysterious-box opening: the context of the reward window.
#include "game/core/types/RewardType.h"
#include "game/core/windows/BaseWindowContextData.h"

#include <cstdint>

class MysteriousBoxRewardModel : public BaseWindowContextData {
public:
    std::int32_t RewardId = 0;
    ::RewardType RewardType = ::RewardType::Null;
    double RewardNum = 0;
};
