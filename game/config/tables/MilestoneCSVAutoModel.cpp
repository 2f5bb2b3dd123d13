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
