#pragma once
// Row of the UserInfo table (CSVChart/UserInfo). One player level and the experience needed to leave it; row n is level n.
#include "game/config/CsvColumn.h"

#include <span>
#include <string>

class UserInfoCSVAutoModel {
public:
    // Player level.
    int user_level = 0;
    // Experience needed to go from this level to the next.
    int level_up_exp = 0;

    // The columns this row reads, by name; other columns of the file are ignored.
    static std::span<const CsvColumn<UserInfoCSVAutoModel>> Columns();
};
