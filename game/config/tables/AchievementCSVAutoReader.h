#pragma once
// Loads the Achievement table when constructed: its rows in file order and a map by achievement_id.
#include "game/config/BaseAutoCSVReader.h"
#include "game/config/tables/AchievementCSVAutoModel.h"

#include <map>
#include <string>
#include <vector>

class AchievementCSVAutoReader : public BaseAutoCSVReader<AchievementCSVAutoModel> {
public:
    static constexpr const char* Path = "CSVChart/Achievement";

    // Loads the table; throws CsvLoadError when it cannot be read.
    AchievementCSVAutoReader() { LoadData(); }

    // Reads the table into the list, then builds the map from the list.
    void LoadData() {
        AchievementCSVAutoModelList = RealLoadConfig("AchievementCSVAutoModel", Path);
        FillDic(AchievementCSVAutoModelList, AchievementCSVAutoModelDic, [](const AchievementCSVAutoModel& row) { return row.achievement_id; });
    }

    // The rows in file order.
    std::vector<AchievementCSVAutoModel> AchievementCSVAutoModelList;
    // The rows by key; a later row with the same key replaces an earlier one. Points into the list.
    std::map<int, const AchievementCSVAutoModel*> AchievementCSVAutoModelDic;
};
