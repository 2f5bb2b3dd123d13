#pragma once
// What a daily challenge counts; the chanllenge_type column of the DailyChallenge table holds
// these numbers. Kept with the tables because the table rows hand it out.
#include <cstdint>

enum class ChallengeType : std::int32_t {
    PurchaseFood = 1,
    Merge = 2,
    WatchVideo = 3,
    UnlockNewFood = 4,
    BallonReward = 5,
    LuckyWheel = 6,
};
