/*
 * Binds the OfflineBoxReward columns to row fields and turns two stored numbers into an enum and a
 * yes/no answer.
 */
#include "game/config/tables/OfflineBoxRewardCSVAutoModel.h"

std::span<const CsvColumn<OfflineBoxRewardCSVAutoModel>> OfflineBoxRewardCSVAutoModel::Columns() {
    // Static so that the span stays valid after the return.
    static const CsvColumn<OfflineBoxRewardCSVAutoModel> columns[] = {
        {"offline_box_reward_id", &OfflineBoxRewardCSVAutoModel::offline_box_reward_id},
        {"offline_box_reward_type", &OfflineBoxRewardCSVAutoModel::offline_box_reward_type},
        {"offline_box_reward_type_weight", &OfflineBoxRewardCSVAutoModel::offline_box_reward_type_weight},
        {"offline_box_reward_num", &OfflineBoxRewardCSVAutoModel::offline_box_reward_num},
        {"watch_video_claim", &OfflineBoxRewardCSVAutoModel::watch_video_claim},
        {"daily_num_limited", &OfflineBoxRewardCSVAutoModel::daily_num_limited},
        {"reward_id", &OfflineBoxRewardCSVAutoModel::reward_id},
    };
    return columns;
}

RewardType OfflineBoxRewardCSVAutoModel::OfflineRewardType() const { return static_cast<RewardType>(offline_box_reward_type); }

// Only 0 means no video; 1, 2 or -1 all give true.
bool OfflineBoxRewardCSVAutoModel::IsNeedVideoClaim() const { return watch_video_claim != 0; }
