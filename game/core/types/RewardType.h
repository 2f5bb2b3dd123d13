#pragma once
// Kinds of reward; the reward-type columns of the configuration tables hold these numbers.
#include <cstdint>

enum class RewardType : std::int32_t {
    Null = 0,
    // A multiple of the gold food's one-tap revenue, paid in coins.
    GoldFoodInstanMoney = 1,
    Cash = 2,
    Rose = 3,
    // Seconds of the current profit, paid in coins.
    TimeInstantMoney = 4,
    // A number of dish boxes.
    FoodBox = 5,
    AmazonCard = 6,
};
