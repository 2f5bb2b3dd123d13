#pragma once
// Loads the LuckyWheel table when constructed: its rows in file order and a map by the decimal text of wheel_reward_id.
#include "game/config/BaseAutoCSVReader.h"
#include "game/config/tables/LuckyWheelCSVAutoModel.h"

#include <map>
#include <string>
#include <vector>

class LuckyWheelCSVAutoReader : public BaseAutoCSVReader<LuckyWheelCSVAutoModel> {
public:
    static constexpr const char* Path = "CSVChart/LuckyWheel";

    // Loads the table; throws CsvLoadError when it cannot be read.
    LuckyWheelCSVAutoReader() { LoadData(); }

    // Reads the table into the list, then builds the map from the list.
    void LoadData() {
        LuckyWheelCSVAutoModelList = RealLoadConfig("LuckyWheelCSVAutoModel", Path);
        FillDic(LuckyWheelCSVAutoModelList, LuckyWheelCSVAutoModelDic, [](const LuckyWheelCSVAutoModel& row) { return std::to_string(row.wheel_reward_id); });
    }

    // The rows in file order.
    std::vector<LuckyWheelCSVAutoModel> LuckyWheelCSVAutoModelList;
    // The rows by key; a later row with the same key replaces an earlier one. Points into the list.
    std::map<std::string, const LuckyWheelCSVAutoModel*> LuckyWheelCSVAutoModelDic;
};
