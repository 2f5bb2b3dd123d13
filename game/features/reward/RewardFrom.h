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

// The payout source a claim from `from` is accounted under (see PayoutScope).
constexpr const char* RewardFromSource(RewardFrom from) {
    switch (from) {
        case RewardFrom::Spin: return "wheel";
        case RewardFrom::MainRewardCash:
        case RewardFrom::MainRewardCoins: return "board_piece";
        case RewardFrom::Ballon: return "balloon";
        case RewardFrom::DailyChallenge: return "daily";
        case RewardFrom::Achivement: return "achievement";
        case RewardFrom::CheckIn: return "checkin";
        case RewardFrom::OnlineReward: return "online";
        case RewardFrom::Investor: return "invest";
    }
    return "other";
}
