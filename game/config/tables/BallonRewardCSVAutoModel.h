#pragma once
// Row of the BallonReward table (CSVChart/BallonReward). One balloon reward, drawn by weight a limited number of times per day.
#include "game/config/CsvColumn.h"
#include "game/core/types/RewardType.h"

#include <span>
#include <string>

class BallonRewardCSVAutoModel {
public:
    // Identifier.
    int ballon_reward_id = 0;
    // RewardType of the reward.
    int ballon_reward_type = 0;
    // Reward amount.
    int ballon_reward_num = 0;
    // Weight in the random draw.
    int ballon_reward_weight = 0;
    // Non-zero: claiming needs a rewarded video.
    int watch_video_claim = 0;
    // How many times per day this row may be drawn.
    int daily_claim_limited = 0;
    // Reward identifier.
    std::string reward_id;

    // Returns watch_video_claim is non-zero.
    bool IsNeedVideoClaim() const;

    // Returns ballon_reward_type as a RewardType.
    RewardType BallonRewardType() const;

    // The columns this row reads, by name; other columns of the file are ignored.
    static std::span<const CsvColumn<BallonRewardCSVAutoModel>> Columns();
};
