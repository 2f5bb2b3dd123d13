/*
 * Holds one day's challenge progress and converts it to and from a JSON object whose member names
 * match the fields. nlohmann::json finds both converters by argument-dependent lookup, so they
 * belong in the struct's own namespace. A new field must be added to both, or its value is lost
 * between save and load.
 */
#pragma once
// Today's counters for the daily challenges; emptied by the daily reset.
#include "game/persistence/records/JsonMember.h"

#include <cstdint>

struct DailyChallengeSaveModel {
    std::int32_t PurchaseFoodTimes = 0;
    std::int32_t MergeTimes = 0;
    std::int32_t WatchVideoTimes = 0;
    // A new highest dish level was reached today.
    bool UnlockNewFood = false;
    std::int32_t BallonRewardTimes = 0;
    std::int32_t LuckWheelTimes = 0;

    bool operator==(const DailyChallengeSaveModel&) const = default;
};

inline void to_json(nlohmann::json& j, const DailyChallengeSaveModel& m) {
    j = nlohmann::json{{"PurchaseFoodTimes", m.PurchaseFoodTimes}, {"MergeTimes", m.MergeTimes},
                       {"WatchVideoTimes", m.WatchVideoTimes},     {"UnlockNewFood", m.UnlockNewFood},
                       {"BallonRewardTimes", m.BallonRewardTimes}, {"LuckWheelTimes", m.LuckWheelTimes}};
}

inline void from_json(const nlohmann::json& j, DailyChallengeSaveModel& m) {
    // Starts from the defaults, so a member that ReadMember leaves unset does not keep a value the
    // caller's object held before.
    m = DailyChallengeSaveModel{};
    persistence_json::ReadMember(j, "PurchaseFoodTimes", m.PurchaseFoodTimes);
    persistence_json::ReadMember(j, "MergeTimes", m.MergeTimes);
    persistence_json::ReadMember(j, "WatchVideoTimes", m.WatchVideoTimes);
    persistence_json::ReadMember(j, "UnlockNewFood", m.UnlockNewFood);
    persistence_json::ReadMember(j, "BallonRewardTimes", m.BallonRewardTimes);
    persistence_json::ReadMember(j, "LuckWheelTimes", m.LuckWheelTimes);
}
