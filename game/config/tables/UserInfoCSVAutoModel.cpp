/*
 * Binds the two UserInfo columns to their fields through a static array that outlives the returned
 * span.
 */
#include "game/config/tables/UserInfoCSVAutoModel.h"

std::span<const CsvColumn<UserInfoCSVAutoModel>> UserInfoCSVAutoModel::Columns() {
    static const CsvColumn<UserInfoCSVAutoModel> columns[] = {
        {"user_level", &UserInfoCSVAutoModel::user_level},
        {"level_up_exp", &UserInfoCSVAutoModel::level_up_exp},
    };
    return columns;
}
