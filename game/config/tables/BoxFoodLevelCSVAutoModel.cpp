/*
 * Pairs the three BoxFoodLevel columns with their fields.
 */
#include "game/config/tables/BoxFoodLevelCSVAutoModel.h"

std::span<const CsvColumn<BoxFoodLevelCSVAutoModel>> BoxFoodLevelCSVAutoModel::Columns() {
    // The span returned below refers to this array, so it must not become an ordinary local.
    static const CsvColumn<BoxFoodLevelCSVAutoModel> columns[] = {
        {"food_level", &BoxFoodLevelCSVAutoModel::food_level},
        {"free_food_level", &BoxFoodLevelCSVAutoModel::free_food_level},
        {"free_food_level_weight", &BoxFoodLevelCSVAutoModel::free_food_level_weight},
    };
    return columns;
}
