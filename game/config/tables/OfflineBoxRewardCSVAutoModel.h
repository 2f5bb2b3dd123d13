#pragma once
// Row of the OfflineBoxReward table (CSVChart/OfflineBoxReward). One reward a box delivered after an absence may hold, drawn by weight a limited number of times per day.
#include "game/config/CsvColumn.h"
#include "game/core/types/RewardType.h"

#include <span>
#include <string>

class OfflineBoxRewardCSVAutoModel {
public:
    // Identifier.
    int offline_box_reward_id = 0;
    // RewardType of the reward.
    int offline_box_reward_type = 0;
    // Weight in the random draw.
    int offline_box_reward_type_weight = 0;
    // Reward amount.
    double offline_box_reward_num = 0;
    // Non-zero: claiming needs a rewarded video.
    int watch_video_claim = 0;
    // How many times per day this row may be drawn.
    int daily_num_limited = 0;
    // Reward identifier.
    std::string reward_id;

    // Returns offline_box_reward_type as a RewardType.
    RewardType OfflineRewardType() const;

    // Returns watch_video_claim is non-zero.
    bool IsNeedVideoClaim() const;

    // The columns this row reads, by name; other columns of the file are ignored.
    static std::span<const CsvColumn<OfflineBoxRewardCSVAutoModel>> Columns();
};
