#pragma once
// Row of the GoldFood table (CSVChart/GoldFood). The golden dish's coins per tap, by the highest dish level reached.
#include "game/config/CsvColumn.h"
#include "game/core/types/BigNumber.h"

#include <span>
#include <string>

class GoldFoodCSVAutoModel {
public:
    // Row label.
    int user_level = 0;
    // Mantissa of the coins per tap.
    double gold_food_once_num = 0;
    // Its units.
    int gold_food_once_num_unit = 0;

    // Returns the coins per tap as a new, balanced BigNumber.
    BigNumber OnceClickRevenue() const;

    // The columns this row reads, by name; other columns of the file are ignored.
    static std::span<const CsvColumn<GoldFoodCSVAutoModel>> Columns();
};
