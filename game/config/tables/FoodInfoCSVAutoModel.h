#pragma once
// Row of the FoodInfo table (CSVChart/FoodInfo). One dish of the catalogue; row n is the dish of level n. Handed to windows as their context.
#include "game/config/CsvColumn.h"
#include "game/core/types/BigNumber.h"
#include "game/core/windows/BaseWindowContextData.h"

#include <span>
#include <string>

class FoodInfoCSVAutoModel : public BaseWindowContextData {
public:
    // Dish level.
    int food_level = 0;
    // Dish name.
    std::string food_name;
    // Seconds of one production cycle.
    float per_circle_time = 0;
    // Mantissa of the profit per second.
    double profit_per_sec_bignumber_value = 0;
    // Units of the profit per second.
    int profit_per_sec_bignumber_unit = 0;
    // Experience for a merge producing this dish once the level was reached before.
    int merge_exp = 0;
    // Experience for the merge that first reaches this level.
    int first_merge_exp = 0;
    // Mantissa of the base price.
    double food_price_bignumber_value = 0;
    // Units of the base price.
    int food_price_bignumber_unit = 0;
    // Price growth per purchase of this dish.
    float food_price_coefficient = 0;
    // RewardType of the unlock reward.
    int food_unlock_reward_type = 0;
    // Unlock reward amount.
    double food_unlock_reward_num = 0;
    // Non-zero: the unlock reward is offered with a rewarded video.
    int food_unlock_video = 0;
    // Reward identifier.
    std::string reward_id;

    // Returns the base price as a new, balanced BigNumber.
    BigNumber FoodOriginPrice() const;

    // Returns the profit per second as a new, balanced BigNumber.
    BigNumber FoodProfitPerSec() const;

    // The columns this row reads, by name; other columns of the file are ignored.
    static std::span<const CsvColumn<FoodInfoCSVAutoModel>> Columns();
};
