/*
 * Binds the GoldFood columns to row fields and joins the mantissa and unit of the tap revenue into
 * one BigNumber, made anew on each call.
 */
#include "game/config/tables/GoldFoodCSVAutoModel.h"

std::span<const CsvColumn<GoldFoodCSVAutoModel>> GoldFoodCSVAutoModel::Columns() {
    static const CsvColumn<GoldFoodCSVAutoModel> columns[] = {
        {"user_level", &GoldFoodCSVAutoModel::user_level},
        {"gold_food_once_num", &GoldFoodCSVAutoModel::gold_food_once_num},
        {"gold_food_once_num_unit", &GoldFoodCSVAutoModel::gold_food_once_num_unit},
    };
    return columns;
}

BigNumber GoldFoodCSVAutoModel::OnceClickRevenue() const { return BigNumber().SetNumber(gold_food_once_num, gold_food_once_num_unit); }
