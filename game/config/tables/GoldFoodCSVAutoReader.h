#pragma once
// Loads the GoldFood table when constructed: its rows in file order and a map by the decimal text of user_level.
#include "game/config/BaseAutoCSVReader.h"
#include "game/config/tables/GoldFoodCSVAutoModel.h"

#include <map>
#include <string>
#include <vector>

class GoldFoodCSVAutoReader : public BaseAutoCSVReader<GoldFoodCSVAutoModel> {
public:
    static constexpr const char* Path = "CSVChart/GoldFood";

    // Loads the table; throws CsvLoadError when it cannot be read.
    GoldFoodCSVAutoReader() { LoadData(); }

    // Reads the table into the list, then builds the map from the list.
    void LoadData() {
        GoldFoodCSVAutoModelList = RealLoadConfig("GoldFoodCSVAutoModel", Path);
        FillDic(GoldFoodCSVAutoModelList, GoldFoodCSVAutoModelDic, [](const GoldFoodCSVAutoModel& row) { return std::to_string(row.user_level); });
    }

    // The rows in file order.
    std::vector<GoldFoodCSVAutoModel> GoldFoodCSVAutoModelList;
    // The rows by key; a later row with the same key replaces an earlier one. Points into the list.
    std::map<std::string, const GoldFoodCSVAutoModel*> GoldFoodCSVAutoModelDic;
};
