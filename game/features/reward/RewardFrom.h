#pragma once
// The feature that opened the reward dialog; it decides the dialog's video placement and event.
#include <cstdint>

enum class RewardFrom : std::int32_t {
    Spin = 0,
    MainRewardCash = 1,
    MainRewardCoins = 2,
    Ballon = 3,
    DailyChallenge = 4,
    Achivement = 5,
    CheckIn = 6,
    OnlineReward = 7,
    Investor = 8,
};
