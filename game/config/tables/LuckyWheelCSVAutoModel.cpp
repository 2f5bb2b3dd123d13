/*
 * Binds the LuckyWheel columns to row fields and gives the prize number as an enum, without
 * checking its range.
 */
#include "game/config/tables/LuckyWheelCSVAutoModel.h"

std::span<const CsvColumn<LuckyWheelCSVAutoModel>> LuckyWheelCSVAutoModel::Columns() {
    // Must stay static, since the returned span holds only a pointer and a length.
    static const CsvColumn<LuckyWheelCSVAutoModel> columns[] = {
        {"wheel_reward_id", &LuckyWheelCSVAutoModel::wheel_reward_id},
        {"wheel_reward_type", &LuckyWheelCSVAutoModel::wheel_reward_type},
        {"wheel_reward_num", &LuckyWheelCSVAutoModel::wheel_reward_num},
        {"wheel_reward_weight", &LuckyWheelCSVAutoModel::wheel_reward_weight},
        {"reward_desc", &LuckyWheelCSVAutoModel::reward_desc},
        {"reward_id", &LuckyWheelCSVAutoModel::reward_id},
    };
    return columns;
}

RewardType LuckyWheelCSVAutoModel::LuckyWheelRewardType() const { return static_cast<RewardType>(wheel_reward_type); }
