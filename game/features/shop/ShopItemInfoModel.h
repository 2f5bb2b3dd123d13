#pragma once
// What one row of the food shop shows for one dish level.
#include "game/core/types/BigNumber.h"

class ShopItemInfoModel {
public:
    // Dish level, from 1.
    int Level = 0;
    bool IsUnlock = false;
    // The price of the next dish of this level; only for unlocked levels.
    BigNumber FoodPrice;
    // Bar lengths in percent (0-100).
    double ProfitProgress = 0;
    double SpeedProgress = 0;
};
