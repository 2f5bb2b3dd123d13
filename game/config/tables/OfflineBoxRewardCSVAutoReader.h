#pragma once
// Loads the OfflineBoxReward table when constructed: its rows in file order and a map by the decimal text of offline_box_reward_id.
#include "game/config/BaseAutoCSVReader.h"
#include "game/config/tables/OfflineBoxRewardCSVAutoModel.h"

#include <map>
#include <string>
#include <vector>

class OfflineBoxRewardCSVAutoReader : public BaseAutoCSVReader<OfflineBoxRewardCSVAutoModel> {
public:
    static constexpr const char* Path = "CSVChart/OfflineBoxReward";

    // Loads the table; throws CsvLoadError when it cannot be read.
    OfflineBoxRewardCSVAutoReader() { LoadData(); }

    // Reads the table into the list, then builds the map from the list.
    void LoadData() {
        OfflineBoxRewardCSVAutoModelList = RealLoadConfig("OfflineBoxRewardCSVAutoModel", Path);
        FillDic(OfflineBoxRewardCSVAutoModelList, OfflineBoxRewardCSVAutoModelDic, [](const OfflineBoxRewardCSVAutoModel& row) { return std::to_string(row.offline_box_reward_id); });
    }

    // The rows in file order.
    std::vector<OfflineBoxRewardCSVAutoModel> OfflineBoxRewardCSVAutoModelList;
    // The rows by key; a later row with the same key replaces an earlier one. Points into the list.
    std::map<std::string, const OfflineBoxRewardCSVAutoModel*> OfflineBoxRewardCSVAutoModelDic;
};
