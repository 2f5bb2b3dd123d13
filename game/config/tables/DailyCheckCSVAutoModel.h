#pragma once
// Row of the DailyCheck table (CSVChart/DailyCheck). One day of the check-in cycle.
#include "game/config/CsvColumn.h"
#include "game/core/types/RewardType.h"

#include <span>
#include <string>

class DailyCheckCSVAutoModel {
public:
    // Day number.
    int checkin_id = 0;
    // RewardType of the reward.
    int checkin_reward_type = 0;
    // Reward amount.
    double checkin_reward_num = 0;
    // Extra amount offered for a rewarded video.
    int checkin_extra_reward_num = 0;
    // Reward identifier.
    std::string reward_id;

    // Returns checkin_reward_type as a RewardType.
    RewardType CheckInRewardType() const;

    // The columns this row reads, by name; other columns of the file are ignored.
    static std::span<const CsvColumn<DailyCheckCSVAutoModel>> Columns();
};
