#pragma once
// Row of the OnlineReward table (CSVChart/OnlineReward). One reward for time played today.
#include "game/config/CsvColumn.h"
#include "game/core/types/RewardType.h"

#include <span>
#include <string>

class OnlineRewardCSVAutoModel {
public:
    // Identifier.
    int online_reward_id = 0;
    // Play time that must have been reached today.
    int online_time = 0;
    // RewardType of the reward.
    int online_reward_type = 0;
    // Reward amount.
    double online_reward_num = 0;
    // Non-zero: claiming needs a rewarded video.
    int watch_video = 0;
    // Reward identifier.
    std::string reward_id;

    // Returns online_reward_type as a RewardType.
    RewardType OnlineRewardType() const;

    // Returns watch_video is non-zero.
    bool IsNeedVideo() const;

    // The columns this row reads, by name; other columns of the file are ignored.
    static std::span<const CsvColumn<OnlineRewardCSVAutoModel>> Columns();
};
