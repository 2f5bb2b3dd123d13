#pragma once
// Row of the LuckyWheel table (CSVChart/LuckyWheel). One slot of the lucky wheel.
#include "game/config/CsvColumn.h"
#include "game/core/types/RewardType.h"

#include <span>
#include <string>

class LuckyWheelCSVAutoModel {
public:
    // Slot identifier.
    int wheel_reward_id = 0;
    // RewardType of the prize.
    int wheel_reward_type = 0;
    // Prize amount.
    double wheel_reward_num = 0;
    // Weight in the random draw.
    int wheel_reward_weight = 0;
    // Text shown on the slot.
    std::string reward_desc;
    // Reward identifier.
    std::string reward_id;

    // Returns wheel_reward_type as a RewardType.
    RewardType LuckyWheelRewardType() const;

    // The columns this row reads, by name; other columns of the file are ignored.
    static std::span<const CsvColumn<LuckyWheelCSVAutoModel>> Columns();
};
