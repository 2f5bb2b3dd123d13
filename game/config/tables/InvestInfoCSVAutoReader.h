#pragma once
// Loads the InvestInfo table when constructed: its rows in file order and a map by the decimal text of invest_id.
#include "game/config/BaseAutoCSVReader.h"
#include "game/config/tables/InvestInfoCSVAutoModel.h"

#include <map>
#include <string>
#include <vector>

class InvestInfoCSVAutoReader : public BaseAutoCSVReader<InvestInfoCSVAutoModel> {
public:
    static constexpr const char* Path = "CSVChart/InvestInfo";

    // Loads the table; throws CsvLoadError when it cannot be read.
    InvestInfoCSVAutoReader() { LoadData(); }

    // Reads the table into the list, then builds the map from the list.
    void LoadData() {
        InvestInfoCSVAutoModelList = RealLoadConfig("InvestInfoCSVAutoModel", Path);
        FillDic(InvestInfoCSVAutoModelList, InvestInfoCSVAutoModelDic, [](const InvestInfoCSVAutoModel& row) { return std::to_string(row.invest_id); });
    }

    // The rows in file order.
    std::vector<InvestInfoCSVAutoModel> InvestInfoCSVAutoModelList;
    // The rows by key; a later row with the same key replaces an earlier one. Points into the list.
    std::map<std::string, const InvestInfoCSVAutoModel*> InvestInfoCSVAutoModelDic;
};
