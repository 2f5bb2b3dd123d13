/*
 * Binds the milestone columns to row fields and checks the reward kind and dish level.
 */
#include "game/config/tables/MilestoneCSVAutoModel.h"

std::span<const CsvColumn<MilestoneCSVAutoModel>> MilestoneCSVAutoModel::Columns() {
    static const CsvColumn<MilestoneCSVAutoModel> columns[] = {
        {"id", &MilestoneCSVAutoModel::id},
        {"food_level", &MilestoneCSVAutoModel::food_level},
        {"reward_type", &MilestoneCSVAutoModel::reward_type},
        {"reward_number", &MilestoneCSVAutoModel::reward_number},
        {"is_need_video_claim", &MilestoneCSVAutoModel::is_need_video_claim},
    };
    return columns;
}

std::optional<CsvRowFault> MilestoneCSVAutoModel::Fault() const {
    // An early return: the dish level is looked at only when the reward kind has no fault.
    if (auto fault = CsvRowChecks::RewardKind("reward_type", reward_type)) return fault;
    return CsvRowChecks::DishLevel("food_level", food_level);
}
