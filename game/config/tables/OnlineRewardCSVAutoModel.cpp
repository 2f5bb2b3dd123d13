/*
 * Binds each OnlineReward column name to the row field it fills and derives two readings, the
 * reward type and the video flag, from the raw integers.
 */
#include "game/config/tables/OnlineRewardCSVAutoModel.h"

std::span<const CsvColumn<OnlineRewardCSVAutoModel>> OnlineRewardCSVAutoModel::Columns() {
    // Static because the returned span only points at this array, which must outlive the call.
    static const CsvColumn<OnlineRewardCSVAutoModel> columns[] = {
        {"online_reward_id", &OnlineRewardCSVAutoModel::online_reward_id},
        {"online_time", &OnlineRewardCSVAutoModel::online_time},
        {"online_reward_type", &OnlineRewardCSVAutoModel::online_reward_type},
        {"online_reward_num", &OnlineRewardCSVAutoModel::online_reward_num},
        {"watch_video", &OnlineRewardCSVAutoModel::watch_video},
        {"reward_id", &OnlineRewardCSVAutoModel::reward_id},
    };
    return columns;
}

RewardType OnlineRewardCSVAutoModel::OnlineRewardType() const { return static_cast<RewardType>(online_reward_type); }

// Negative values count as set too.
bool OnlineRewardCSVAutoModel::IsNeedVideo() const { return watch_video != 0; }
