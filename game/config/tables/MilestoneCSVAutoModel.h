#pragma once
// Row of the milestone table (CSVChart/milestone). One milestone: a dish level to reach and its reward.
#include "game/config/CsvColumn.h"
#include "game/config/CsvRowFault.h"

#include <optional>
#include <span>
#include <string>

class MilestoneCSVAutoModel {
public:
    // Identifier.
    int id = 0;
    // Dish level that must have been reached.
    int food_level = 0;
    // RewardType of the reward.
    int reward_type = 0;
    // Reward amount.
    double reward_number = 0;
    // Written as the word true or false.
    bool is_need_video_claim = false;

    // What names something that does not exist, if anything: the reader refuses such a row.
    std::optional<CsvRowFault> Fault() const;

    // The columns this row reads, by name; other columns of the file are ignored.
    static std::span<const CsvColumn<MilestoneCSVAutoModel>> Columns();
};
