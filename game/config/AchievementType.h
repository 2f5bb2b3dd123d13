#pragma once
// What an achievement counts; the achievement_type column of the Achievement table holds these
// numbers. Kept with the tables because the table rows hand it out.
#include <cstdint>

enum class AchievementType : std::int32_t {
    WatchVideo = 1,
    MergeTimes = 2,
    UnlockNewFood = 3,
    UserLevel = 4,
};
