#pragma once
// Loads the OnlineReward table when constructed: its rows in file order and a map by the decimal text of online_reward_id.
#include "game/config/BaseAutoCSVReader.h"
#include "game/config/tables/OnlineRewardCSVAutoModel.h"

#include <map>
#include <string>
#include <vector>

class OnlineRewardCSVAutoReader : public BaseAutoCSVReader<OnlineRewardCSVAutoModel> {
public:
    static constexpr const char* Path = "CSVChart/OnlineReward";

    // Loads the table; throws CsvLoadError when it cannot be read.
    OnlineRewardCSVAutoReader() { LoadData(); }

    // Reads the table into the list, then builds the map from the list.
    void LoadData() {
        OnlineRewardCSVAutoModelList = RealLoadConfig("OnlineRewardCSVAutoModel", Path);
        FillDic(OnlineRewardCSVAutoModelList, OnlineRewardCSVAutoModelDic, [](const OnlineRewardCSVAutoModel& row) { return std::to_string(row.online_reward_id); });
    }

    // The rows in file order.
    std::vector<OnlineRewardCSVAutoModel> OnlineRewardCSVAutoModelList;
    // The rows by key; a later row with the same key replaces an earlier one. Points into the list.
    std::map<std::string, const OnlineRewardCSVAutoModel*> OnlineRewardCSVAutoModelDic;
};
