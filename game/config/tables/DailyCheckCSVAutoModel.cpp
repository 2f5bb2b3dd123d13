/*
 * Binds the DailyCheck columns to row fields and gives the reward number as an enum.
 */
#include "game/config/tables/DailyCheckCSVAutoModel.h"

std::span<const CsvColumn<DailyCheckCSVAutoModel>> DailyCheckCSVAutoModel::Columns() {
    // The span returned below does not own these entries, so they must be static to outlive the
    // call.
    static const CsvColumn<DailyCheckCSVAutoModel> columns[] = {
        {"checkin_id", &DailyCheckCSVAutoModel::checkin_id},
        {"checkin_reward_type", &DailyCheckCSVAutoModel::checkin_reward_type},
        {"checkin_reward_num", &DailyCheckCSVAutoModel::checkin_reward_num},
        {"checkin_extra_reward_num", &DailyCheckCSVAutoModel::checkin_extra_reward_num},
        {"reward_id", &DailyCheckCSVAutoModel::reward_id},
    };
    return columns;
}

RewardType DailyCheckCSVAutoModel::CheckInRewardType() const { return static_cast<RewardType>(checkin_reward_type); }
