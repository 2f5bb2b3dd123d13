#pragma once
// Loads the FoodInfo table when constructed: its rows in file order and a map by the decimal text of food_level.
#include "game/config/BaseAutoCSVReader.h"
#include "game/config/tables/FoodInfoCSVAutoModel.h"

#include <map>
#include <string>
#include <vector>

class FoodInfoCSVAutoReader : public BaseAutoCSVReader<FoodInfoCSVAutoModel> {
public:
    static constexpr const char* Path = "CSVChart/FoodInfo";

    // Loads the table; throws CsvLoadError when it cannot be read.
    FoodInfoCSVAutoReader() { LoadData(); }

    // Reads the table into the list, then builds the map from the list.
    void LoadData() {
        FoodInfoCSVAutoModelList = RealLoadConfig("FoodInfoCSVAutoModel", Path);
        FillDic(FoodInfoCSVAutoModelList, FoodInfoCSVAutoModelDic, [](const FoodInfoCSVAutoModel& row) { return std::to_string(row.food_level); });
    }

    // The rows in file order.
    std::vector<FoodInfoCSVAutoModel> FoodInfoCSVAutoModelList;
    // The rows by key; a later row with the same key replaces an earlier one. Points into the list.
    std::map<std::string, const FoodInfoCSVAutoModel*> FoodInfoCSVAutoModelDic;
};
