/*
 * Names the BallonReward columns with the fields that receive them, and reads two of the number
 * cells as a yes or no and as a reward kind.
 */
#include "game/config/tables/BallonRewardCSVAutoModel.h"

std::span<const CsvColumn<BallonRewardCSVAutoModel>> BallonRewardCSVAutoModel::Columns() {
    // Built once on the first call and kept for the whole run, since callers receive a view and
    // not a copy.
    static const CsvColumn<BallonRewardCSVAutoModel> columns[] = {
        {"ballon_reward_id", &BallonRewardCSVAutoModel::ballon_reward_id},
        {"ballon_reward_type", &BallonRewardCSVAutoModel::ballon_reward_type},
        {"ballon_reward_num", &BallonRewardCSVAutoModel::ballon_reward_num},
        {"ballon_reward_weight", &BallonRewardCSVAutoModel::ballon_reward_weight},
        {"watch_video_claim", &BallonRewardCSVAutoModel::watch_video_claim},
        {"daily_claim_limited", &BallonRewardCSVAutoModel::daily_claim_limited},
        {"reward_id", &BallonRewardCSVAutoModel::reward_id},
    };
    return columns;
}

// Any number but 0 means yes, so 2 or -1 counts the same as 1.
bool BallonRewardCSVAutoModel::IsNeedVideoClaim() const { return watch_video_claim != 0; }

RewardType BallonRewardCSVAutoModel::BallonRewardType() const { return static_cast<RewardType>(ballon_reward_type); }
