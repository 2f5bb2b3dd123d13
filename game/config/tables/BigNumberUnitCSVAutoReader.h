#pragma once
// Loads the BigNumberUnit table when constructed: its rows in file order and a map by the decimal text of big_number_id.
#include "game/config/BaseAutoCSVReader.h"
#include "game/config/tables/BigNumberUnitCSVAutoModel.h"

#include <map>
#include <string>
#include <vector>

class BigNumberUnitCSVAutoReader : public BaseAutoCSVReader<BigNumberUnitCSVAutoModel> {
public:
    static constexpr const char* Path = "CSVChart/BigNumberUnit";

    // Loads the table; throws CsvLoadError when it cannot be read.
    BigNumberUnitCSVAutoReader() { LoadData(); }

    // Reads the table into the list, then builds the map from the list.
    void LoadData() {
        BigNumberUnitCSVAutoModelList = RealLoadConfig("BigNumberUnitCSVAutoModel", Path);
        FillDic(BigNumberUnitCSVAutoModelList, BigNumberUnitCSVAutoModelDic, [](const BigNumberUnitCSVAutoModel& row) { return std::to_string(row.big_number_id); });
    }

    // The rows in file order.
    std::vector<BigNumberUnitCSVAutoModel> BigNumberUnitCSVAutoModelList;
    // The rows by key; a later row with the same key replaces an earlier one. Points into the list.
    std::map<std::string, const BigNumberUnitCSVAutoModel*> BigNumberUnitCSVAutoModelDic;
};
