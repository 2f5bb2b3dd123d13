#pragma once
// Row of the InvestInfo table (CSVChart/InvestInfo). One investment: how it starts, how long it runs and what it pays.
#include "game/config/CsvColumn.h"
#include "game/config/InvestActivateType.h"
#include "game/core/types/RewardType.h"

#include <span>
#include <string>

class InvestInfoCSVAutoModel {
public:
    // Identifier; also the name of its icon.
    int invest_id = 0;
    // Name shown.
    std::string invest_name;
    // How it starts (InvestActivateType).
    int invest_active_type = 0;
    // RewardType of the payout.
    int invest_benefit_type = 0;
    // Duration in seconds.
    int invest_period = 0;
    // Payout amount.
    double invest_benefit_num = 0;
    // Reward identifier.
    std::string reward_id;

    // Returns invest_benefit_type as a RewardType.
    RewardType InvestRewardType() const;

    // Returns invest_active_type as an InvestActivateType.
    ::InvestActivateType InvestActivateType() const;

    // The columns this row reads, by name; other columns of the file are ignored.
    static std::span<const CsvColumn<InvestInfoCSVAutoModel>> Columns();
};
