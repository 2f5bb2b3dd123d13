#pragma once
// Loads the UserInfo table when constructed: its rows in file order and a map by the decimal text of user_level.
#include "game/config/BaseAutoCSVReader.h"
#include "game/config/tables/UserInfoCSVAutoModel.h"

#include <map>
#include <string>
#include <vector>

class UserInfoCSVAutoReader : public BaseAutoCSVReader<UserInfoCSVAutoModel> {
public:
    static constexpr const char* Path = "CSVChart/UserInfo";

    // Loads the table; throws CsvLoadError when it cannot be read.
    UserInfoCSVAutoReader() { LoadData(); }

    // Reads the table into the list, then builds the map from the list.
    void LoadData() {
        UserInfoCSVAutoModelList = RealLoadConfig("UserInfoCSVAutoModel", Path);
        FillDic(UserInfoCSVAutoModelList, UserInfoCSVAutoModelDic, [](const UserInfoCSVAutoModel& row) { return std::to_string(row.user_level); });
    }

    // The rows in file order.
    std::vector<UserInfoCSVAutoModel> UserInfoCSVAutoModelList;
    // The rows by key; a later row with the same key replaces an earlier one. Points into the list.
    std::map<std::string, const UserInfoCSVAutoModel*> UserInfoCSVAutoModelDic;
};
