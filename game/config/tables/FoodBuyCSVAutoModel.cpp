/*
 * Binds the FoodBuy columns to row fields and checks two of the dish levels in a row.
 */
#include "game/config/tables/FoodBuyCSVAutoModel.h"

std::span<const CsvColumn<FoodBuyCSVAutoModel>> FoodBuyCSVAutoModel::Columns() {
    static const CsvColumn<FoodBuyCSVAutoModel> columns[] = {
        {"food_level", &FoodBuyCSVAutoModel::food_level},
        {"food_speed_num", &FoodBuyCSVAutoModel::food_speed_num},
        {"food_profit_num", &FoodBuyCSVAutoModel::food_profit_num},
        {"quick_buy_min_food_level", &FoodBuyCSVAutoModel::quick_buy_min_food_level},
        {"can_buy_food_level", &FoodBuyCSVAutoModel::can_buy_food_level},
        {"free_food_level", &FoodBuyCSVAutoModel::free_food_level},
    };
    return columns;
}

// Stops at the first fault: if both levels are bad, only food_level is reported.
// quick_buy_min_food_level is not tested here.
std::optional<CsvRowFault> FoodBuyCSVAutoModel::Fault() const {
    if (auto fault = CsvRowChecks::DishLevel("food_level", food_level)) return fault;
    return CsvRowChecks::DishLevel("can_buy_food_level", can_buy_food_level);
}
