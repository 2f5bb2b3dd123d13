#pragma once
// Loads the BallonReward table when constructed: its rows in file order and a map by the decimal text of ballon_reward_id.
#include "game/config/BaseAutoCSVReader.h"
#include "game/config/tables/BallonRewardCSVAutoModel.h"

#include <map>
#include <string>
#include <vector>

class BallonRewardCSVAutoReader : public BaseAutoCSVReader<BallonRewardCSVAutoModel> {
public:
    static constexpr const char* Path = "CSVChart/BallonReward";

    // Loads the table; throws CsvLoadError when it cannot be read.
    BallonRewardCSVAutoReader() { LoadData(); }

    // Reads the table into the list, then builds the map from the list.
    void LoadData() {
        BallonRewardCSVAutoModelList = RealLoadConfig("BallonRewardCSVAutoModel", Path);
        FillDic(BallonRewardCSVAutoModelList, BallonRewardCSVAutoModelDic, [](const BallonRewardCSVAutoModel& row) { return std::to_string(row.ballon_reward_id); });
    }

    // The rows in file order.
    std::vector<BallonRewardCSVAutoModel> BallonRewardCSVAutoModelList;
    // The rows by key; a later row with the same key replaces an earlier one. Points into the list.
    std::map<std::string, const BallonRewardCSVAutoModel*> BallonRewardCSVAutoModelDic;
};
