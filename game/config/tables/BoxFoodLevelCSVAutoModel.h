#pragma once
// Row of the BoxFoodLevel table (CSVChart/BoxFoodLevel). Which dish levels a free box may hold, by the highest dish level reached.
#include "game/config/CsvColumn.h"

#include <span>
#include <string>

class BoxFoodLevelCSVAutoModel {
public:
    // Highest reached dish level this row applies to.
    std::string food_level;
    // '#'-separated dish levels a free box may hold.
    std::string free_food_level;
    // '#'-separated weights, one per level of free_food_level.
    std::string free_food_level_weight;

    // The columns this row reads, by name; other columns of the file are ignored.
    static std::span<const CsvColumn<BoxFoodLevelCSVAutoModel>> Columns();
};
