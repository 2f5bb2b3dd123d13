#pragma once
// One step for the profit engine: a dish of `Level` joined or left the board.
#include "game/economy/ProfitManager.h"

struct ProfitAddOrDeleModel {
    int Level = 0;
    ProfitManager::FoodOperation Operation = ProfitManager::FoodOperation::Add;
};
