#pragma once
// Row of the FoodBuy table (CSVChart/FoodBuy). What may be bought, by the highest dish level reached; also one food-shop entry.
#include "game/config/CsvColumn.h"
#include "game/config/CsvRowFault.h"

#include <optional>
#include <span>
#include <string>

class FoodBuyCSVAutoModel {
public:
    // Highest reached dish level this row applies to; also the dish level of its shop entry.
    int food_level = 0;
    // Speed bar value of the shop entry.
    float food_speed_num = 0;
    // Profit bar value of the shop entry.
    float food_profit_num = 0;
    // Lowest dish level the quick-buy button may offer.
    int quick_buy_min_food_level = 0;
    // Highest dish level that may be bought.
    int can_buy_food_level = 0;
    // Present in the table; not read.
    std::string free_food_level;

    // What names something that does not exist, if anything: the reader refuses such a row.
    std::optional<CsvRowFault> Fault() const;

    // The columns this row reads, by name; other columns of the file are ignored.
    static std::span<const CsvColumn<FoodBuyCSVAutoModel>> Columns();
};
