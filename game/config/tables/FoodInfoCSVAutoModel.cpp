/*
 * Binds the FoodInfo columns to row fields and builds big numbers from the price and profit, which
 * the table splits into a mantissa column and a unit column.
 */
#include "game/config/tables/FoodInfoCSVAutoModel.h"

std::span<const CsvColumn<FoodInfoCSVAutoModel>> FoodInfoCSVAutoModel::Columns() {
    // Each entry pairs a header text with the member it fills, so renaming a table column means
    // changing the text here. The array is static because the span refers to it after the call
    // ends.
    static const CsvColumn<FoodInfoCSVAutoModel> columns[] = {
        {"food_level", &FoodInfoCSVAutoModel::food_level},
        {"food_name", &FoodInfoCSVAutoModel::food_name},
        {"per_circle_time", &FoodInfoCSVAutoModel::per_circle_time},
        {"profit_per_sec_bignumber_value", &FoodInfoCSVAutoModel::profit_per_sec_bignumber_value},
        {"profit_per_sec_bignumber_unit", &FoodInfoCSVAutoModel::profit_per_sec_bignumber_unit},
        {"merge_exp", &FoodInfoCSVAutoModel::merge_exp},
        {"first_merge_exp", &FoodInfoCSVAutoModel::first_merge_exp},
        {"food_price_bignumber_value", &FoodInfoCSVAutoModel::food_price_bignumber_value},
        {"food_price_bignumber_unit", &FoodInfoCSVAutoModel::food_price_bignumber_unit},
        {"food_price_coefficient", &FoodInfoCSVAutoModel::food_price_coefficient},
        {"food_unlock_reward_type", &FoodInfoCSVAutoModel::food_unlock_reward_type},
        {"food_unlock_reward_num", &FoodInfoCSVAutoModel::food_unlock_reward_num},
        {"food_unlock_video", &FoodInfoCSVAutoModel::food_unlock_video},
        {"reward_id", &FoodInfoCSVAutoModel::reward_id},
    };
    return columns;
}

// Built afresh on each call, so changing the result leaves the row untouched.
BigNumber FoodInfoCSVAutoModel::FoodOriginPrice() const { return BigNumber().SetNumber(food_price_bignumber_value, food_price_bignumber_unit); }

BigNumber FoodInfoCSVAutoModel::FoodProfitPerSec() const { return BigNumber().SetNumber(profit_per_sec_bignumber_value, profit_per_sec_bignumber_unit); }
