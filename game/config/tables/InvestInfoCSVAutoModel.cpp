/*
 * Binds the InvestInfo columns to row fields and gives the two stored type numbers as enums.
 */
#include "game/config/tables/InvestInfoCSVAutoModel.h"

std::span<const CsvColumn<InvestInfoCSVAutoModel>> InvestInfoCSVAutoModel::Columns() {
    // Static storage keeps the entries alive for the span handed out below.
    static const CsvColumn<InvestInfoCSVAutoModel> columns[] = {
        {"invest_id", &InvestInfoCSVAutoModel::invest_id},
        {"invest_name", &InvestInfoCSVAutoModel::invest_name},
        {"invest_active_type", &InvestInfoCSVAutoModel::invest_active_type},
        {"invest_benefit_type", &InvestInfoCSVAutoModel::invest_benefit_type},
        {"invest_period", &InvestInfoCSVAutoModel::invest_period},
        {"invest_benefit_num", &InvestInfoCSVAutoModel::invest_benefit_num},
        {"reward_id", &InvestInfoCSVAutoModel::reward_id},
    };
    return columns;
}

// A plain cast: the number from the table is not compared with the enum's values here.
RewardType InvestInfoCSVAutoModel::InvestRewardType() const { return static_cast<RewardType>(invest_benefit_type); }

::InvestActivateType InvestInfoCSVAutoModel::InvestActivateType() const { return static_cast<::InvestActivateType>(invest_active_type); }
