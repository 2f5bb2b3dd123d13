#pragma once
// The one-tap gold-food revenue: the unit in which coin rewards are stated. It follows the
// highest dish level ever made (the GoldFood row of that level).
#include "game/config/tables/GoldFoodCSVAutoModel.h"
#include "game/core/types/BigNumber.h"

#include <vector>

class GoldFoodManager {
public:
    GoldFoodManager();

    // Recomputes the revenue from the highest dish level made so far.
    void UpdateOnceClickRevenue();
    // A new number: the revenue times coeffcient.
    BigNumber GetRevenueByGoldFood(double coeffcient) const;
    const BigNumber& OnceClickRevenue() const { return goldFoodOnceClickRevenue; }

private:
    std::vector<GoldFoodCSVAutoModel> goldFoodModels;
    BigNumber goldFoodOnceClickRevenue;
};
