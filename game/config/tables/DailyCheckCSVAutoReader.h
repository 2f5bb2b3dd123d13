#pragma once
// Loads the DailyCheck table when constructed: its rows in file order and a map by the decimal text of checkin_id.
#include "game/config/BaseAutoCSVReader.h"
#include "game/config/tables/DailyCheckCSVAutoModel.h"

#include <map>
#include <string>
#include <vector>

class DailyCheckCSVAutoReader : public BaseAutoCSVReader<DailyCheckCSVAutoModel> {
public:
    static constexpr const char* Path = "CSVChart/DailyCheck";

    // Loads the table; throws CsvLoadError when it cannot be read.
    DailyCheckCSVAutoReader() { LoadData(); }

    // Reads the table into the list, then builds the map from the list.
    void LoadData() {
        DailyCheckCSVAutoModelList = RealLoadConfig("DailyCheckCSVAutoModel", Path);
        FillDic(DailyCheckCSVAutoModelList, DailyCheckCSVAutoModelDic, [](const DailyCheckCSVAutoModel& row) { return std::to_string(row.checkin_id); });
    }

    // The rows in file order.
    std::vector<DailyCheckCSVAutoModel> DailyCheckCSVAutoModelList;
    // The rows by key; a later row with the same key replaces an earlier one. Points into the list.
    std::map<std::string, const DailyCheckCSVAutoModel*> DailyCheckCSVAutoModelDic;
};
