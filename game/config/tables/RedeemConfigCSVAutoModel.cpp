/*
 * Binds RedeemConfig column names to row fields and turns the integer flag into a bool.
 */
#include "game/config/tables/RedeemConfigCSVAutoModel.h"

std::span<const CsvColumn<RedeemConfigCSVAutoModel>> RedeemConfigCSVAutoModel::Columns() {
    // Shared by all calls and never destroyed before exit, so returned spans stay valid after the
    // function ends.
    static const CsvColumn<RedeemConfigCSVAutoModel> columns[] = {
        {"redeem_id", &RedeemConfigCSVAutoModel::redeem_id},
        {"redeem_money_num", &RedeemConfigCSVAutoModel::redeem_money_num},
        {"redeem_coins_num", &RedeemConfigCSVAutoModel::redeem_coins_num},
        {"redeem_food_level_limited", &RedeemConfigCSVAutoModel::redeem_food_level_limited},
        {"redeem_get_limited", &RedeemConfigCSVAutoModel::redeem_get_limited},
    };
    return columns;
}

bool RedeemConfigCSVAutoModel::RedeemGetLimited() const { return redeem_get_limited != 0; }
