#pragma once
// Loads the milestone table when constructed: its rows in file order and a map by id.
#include "game/config/BaseAutoCSVReader.h"
#include "game/config/tables/MilestoneCSVAutoModel.h"

#include <map>
#include <string>
#include <vector>

class MilestoneCSVAutoReader : public BaseAutoCSVReader<MilestoneCSVAutoModel> {
public:
    static constexpr const char* Path = "CSVChart/milestone";

    // Loads the table; throws CsvLoadError when it cannot be read.
    MilestoneCSVAutoReader() { LoadData(); }

    // Reads the table into the list, then builds the map from the list.
    void LoadData() {
        MilestoneCSVAutoModelList = RealLoadConfig("MilestoneCSVAutoModel", Path);
        FillDic(MilestoneCSVAutoModelList, MilestoneCSVAutoModelDic, [](const MilestoneCSVAutoModel& row) { return row.id; });
    }

    // The rows in file order.
    std::vector<MilestoneCSVAutoModel> MilestoneCSVAutoModelList;
    // The rows by key; a later row with the same key replaces an earlier one. Points into the list.
    std::map<int, const MilestoneCSVAutoModel*> MilestoneCSVAutoModelDic;
};
