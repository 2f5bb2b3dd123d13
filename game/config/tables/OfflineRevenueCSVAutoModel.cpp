/*
 * Binds the OfflineRevenue columns to the row fields they fill.
 */
#include "game/config/tables/OfflineRevenueCSVAutoModel.h"

std::span<const CsvColumn<OfflineRevenueCSVAutoModel>> OfflineRevenueCSVAutoModel::Columns() {
    // Built once, on the first call, and shared by later calls; the returned span points into it.
    static const CsvColumn<OfflineRevenueCSVAutoModel> columns[] = {
        {"offline_time_min", &OfflineRevenueCSVAutoModel::offline_time_min},
        {"offline_time_max", &OfflineRevenueCSVAutoModel::offline_time_max},
        {"reward_multi", &OfflineRevenueCSVAutoModel::reward_multi},
        {"reward_video_multi", &OfflineRevenueCSVAutoModel::reward_video_multi},
        {"offline_box_num", &OfflineRevenueCSVAutoModel::offline_box_num},
    };
    return columns;
}
