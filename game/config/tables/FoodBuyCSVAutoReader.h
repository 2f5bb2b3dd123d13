#pragma once
// Loads the FoodBuy table when constructed: its rows in file order and a map by the decimal text of food_level.
#include "game/config/BaseAutoCSVReader.h"
#include "game/config/tables/FoodBuyCSVAutoModel.h"

#include <map>
#include <string>
#include <vector>

class FoodBuyCSVAutoReader : public BaseAutoCSVReader<FoodBuyCSVAutoModel> {
public:
    static constexpr const char* Path = "CSVChart/FoodBuy";

    // Loads the table; throws CsvLoadError when it cannot be read.
    FoodBuyCSVAutoReader() { LoadData(); }

    // Reads the table into the list, then builds the map from the list.
    void LoadData() {
        FoodBuyCSVAutoModelList = RealLoadConfig("FoodBuyCSVAutoModel", Path);
        FillDic(FoodBuyCSVAutoModelList, FoodBuyCSVAutoModelDic, [](const FoodBuyCSVAutoModel& row) { return std::to_string(row.food_level); });
    }

    // The rows in file order.
    std::vector<FoodBuyCSVAutoModel> FoodBuyCSVAutoModelList;
    // The rows by key; a later row with the same key replaces an earlier one. Points into the list.
    std::map<std::string, const FoodBuyCSVAutoModel*> FoodBuyCSVAutoModelDic;
};
