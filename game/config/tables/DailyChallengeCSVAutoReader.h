#pragma once
// Loads the DailyChallenge table when constructed: its rows in file order and a map by the decimal text of challenge_id.
#include "game/config/BaseAutoCSVReader.h"
#include "game/config/tables/DailyChallengeCSVAutoModel.h"

#include <map>
#include <string>
#include <vector>

class DailyChallengeCSVAutoReader : public BaseAutoCSVReader<DailyChallengeCSVAutoModel> {
public:
    static constexpr const char* Path = "CSVChart/DailyChallenge";

    // Loads the table; throws CsvLoadError when it cannot be read.
    DailyChallengeCSVAutoReader() { LoadData(); }

    // Reads the table into the list, then builds the map from the list.
    void LoadData() {
        DailyChallengeCSVAutoModelList = RealLoadConfig("DailyChallengeCSVAutoModel", Path);
        FillDic(DailyChallengeCSVAutoModelList, DailyChallengeCSVAutoModelDic, [](const DailyChallengeCSVAutoModel& row) { return std::to_string(row.challenge_id); });
    }

    // The rows in file order.
    std::vector<DailyChallengeCSVAutoModel> DailyChallengeCSVAutoModelList;
    // The rows by key; a later row with the same key replaces an earlier one. Points into the list.
    std::map<std::string, const DailyChallengeCSVAutoModel*> DailyChallengeCSVAutoModelDic;
};
