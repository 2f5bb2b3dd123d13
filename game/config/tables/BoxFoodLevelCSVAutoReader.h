#pragma once
// Loads the BoxFoodLevel table when constructed: its rows in file order and a map by food_level.
#include "game/config/BaseAutoCSVReader.h"
#include "game/config/tables/BoxFoodLevelCSVAutoModel.h"

#include <map>
#include <string>
#include <vector>

class BoxFoodLevelCSVAutoReader : public BaseAutoCSVReader<BoxFoodLevelCSVAutoModel> {
public:
    static constexpr const char* Path = "CSVChart/BoxFoodLevel";

    // Loads the table; throws CsvLoadError when it cannot be read.
    BoxFoodLevelCSVAutoReader() { LoadData(); }

    // Reads the table into the list, then builds the map from the list.
    void LoadData() {
        BoxFoodLevelCSVAutoModelList = RealLoadConfig("BoxFoodLevelCSVAutoModel", Path);
        FillDic(BoxFoodLevelCSVAutoModelList, BoxFoodLevelCSVAutoModelDic, [](const BoxFoodLevelCSVAutoModel& row) { return row.food_level; });
    }

    // The rows in file order.
    std::vector<BoxFoodLevelCSVAutoModel> BoxFoodLevelCSVAutoModelList;
    // The rows by key; a later row with the same key replaces an earlier one. Points into the list.
    std::map<std::string, const BoxFoodLevelCSVAutoModel*> BoxFoodLevelCSVAutoModelDic;
};
