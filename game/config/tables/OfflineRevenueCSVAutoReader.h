#pragma once
// Loads the OfflineRevenue table when constructed: its rows in file order and a map by the decimal text of offline_time_min.
#include "game/config/BaseAutoCSVReader.h"
#include "game/config/tables/OfflineRevenueCSVAutoModel.h"

#include <map>
#include <string>
#include <vector>

class OfflineRevenueCSVAutoReader : public BaseAutoCSVReader<OfflineRevenueCSVAutoModel> {
public:
    static constexpr const char* Path = "CSVChart/OfflineRevenue";

    // Loads the table; throws CsvLoadError when it cannot be read.
    OfflineRevenueCSVAutoReader() { LoadData(); }

    // Reads the table into the list, then builds the map from the list.
    void LoadData() {
        OfflineRevenueCSVAutoModelList = RealLoadConfig("OfflineRevenueCSVAutoModel", Path);
        FillDic(OfflineRevenueCSVAutoModelList, OfflineRevenueCSVAutoModelDic, [](const OfflineRevenueCSVAutoModel& row) { return std::to_string(row.offline_time_min); });
    }

    // The rows in file order.
    std::vector<OfflineRevenueCSVAutoModel> OfflineRevenueCSVAutoModelList;
    // The rows by key; a later row with the same key replaces an earlier one. Points into the list.
    std::map<std::string, const OfflineRevenueCSVAutoModel*> OfflineRevenueCSVAutoModelDic;
};
