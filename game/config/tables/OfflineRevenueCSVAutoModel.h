#pragma once
// Row of the OfflineRevenue table (CSVChart/OfflineRevenue). One band of absence length: its multipliers and the boxes it delivers. Rows ascend by offline_time_min.
#include "game/config/CsvColumn.h"

#include <span>
#include <string>

class OfflineRevenueCSVAutoModel {
public:
    // Lower bound of the absence in seconds (exclusive).
    int offline_time_min = 0;
    // Upper bound of the absence; not read.
    int offline_time_max = 0;
    // Multiplier on the offline earnings.
    float reward_multi = 0;
    // Multiplier offered for a rewarded video.
    int reward_video_multi = 0;
    // Number of offline boxes delivered.
    int offline_box_num = 0;

    // The columns this row reads, by name; other columns of the file are ignored.
    static std::span<const CsvColumn<OfflineRevenueCSVAutoModel>> Columns();
};
