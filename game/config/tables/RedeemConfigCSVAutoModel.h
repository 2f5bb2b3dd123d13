#pragma once
// Row of the RedeemConfig table (CSVChart/RedeemConfig). One cash-out option and its conditions.
#include "game/config/CsvColumn.h"

#include <span>
#include <string>

class RedeemConfigCSVAutoModel {
public:
    // Identifier.
    int redeem_id = 0;
    // Cash amount paid out.
    double redeem_money_num = 0;
    // Balance that must be held to redeem.
    int redeem_coins_num = 0;
    // Dish level that must have been reached to redeem.
    int redeem_food_level_limited = 0;
    // Flag.
    int redeem_get_limited = 0;

    // Returns redeem_get_limited is non-zero.
    bool RedeemGetLimited() const;

    // The columns this row reads, by name; other columns of the file are ignored.
    static std::span<const CsvColumn<RedeemConfigCSVAutoModel>> Columns();
};
