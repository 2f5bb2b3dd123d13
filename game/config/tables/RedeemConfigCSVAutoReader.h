#pragma once
// Loads the RedeemConfig table when constructed: its rows in file order and a map by the decimal text of redeem_id.
#include "game/config/BaseAutoCSVReader.h"
#include "game/config/tables/RedeemConfigCSVAutoModel.h"

#include <map>
#include <string>
#include <vector>

class RedeemConfigCSVAutoReader : public BaseAutoCSVReader<RedeemConfigCSVAutoModel> {
public:
    static constexpr const char* Path = "CSVChart/RedeemConfig";

    // Loads the table; throws CsvLoadError when it cannot be read.
    RedeemConfigCSVAutoReader() { LoadData(); }

    // Reads the table into the list, then builds the map from the list.
    void LoadData() {
        RedeemConfigCSVAutoModelList = RealLoadConfig("RedeemConfigCSVAutoModel", Path);
        FillDic(RedeemConfigCSVAutoModelList, RedeemConfigCSVAutoModelDic, [](const RedeemConfigCSVAutoModel& row) { return std::to_string(row.redeem_id); });
    }

    // The rows in file order.
    std::vector<RedeemConfigCSVAutoModel> RedeemConfigCSVAutoModelList;
    // The rows by key; a later row with the same key replaces an earlier one. Points into the list.
    std::map<std::string, const RedeemConfigCSVAutoModel*> RedeemConfigCSVAutoModelDic;
};
