#pragma once
// The shipped tables' values for tests that need "a goal" or "a price" rather than a
// particular one, so that a retune of the economy leaves them standing. Read through the game's
// own table access; each fails the test when its row is missing.
#include "game/config/AchievementType.h"
#include "game/config/AutoCsvReaderManager.h"

#include <cmath>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace testing_support {

// The first goal of an achievement chain (the one a new player works towards).
inline const AchievementCSVAutoModel& FirstAchievement(AchievementType kind) {
    for (const auto& row : AutoCsvReaderManager::Instance().AchievementCSVAutoModelList()) {
        if (row.AchievementType() == kind) return row;
    }
    throw std::runtime_error("no achievement of kind " + std::to_string(static_cast<int>(kind)));
}

// The ids of a chain's goals that `count` meets, in table order.
inline std::vector<std::int32_t> AchievementsMetAt(AchievementType kind, int count) {
    std::vector<std::int32_t> ids;
    for (const auto& row : AutoCsvReaderManager::Instance().AchievementCSVAutoModelList()) {
        if (row.AchievementType() == kind && row.achievement_num <= count) ids.push_back(row.achievement_id);
    }
    return ids;
}

// The chain's row `index` goals on from its first (0 is the first).
inline const AchievementCSVAutoModel& ChainRow(AchievementType kind, std::size_t index) {
    for (const auto& row : AutoCsvReaderManager::Instance().AchievementCSVAutoModelList()) {
        if (row.AchievementType() == kind && index-- == 0) return row;
    }
    throw std::runtime_error("achievement chain " + std::to_string(static_cast<int>(kind)) + " is too short");
}

inline const DailyChallengeCSVAutoModel& ChallengeRow(int id) {
    for (const auto& row : AutoCsvReaderManager::Instance().DailyChallengeCSVAutoModelList()) {
        if (row.challenge_id == id) return row;
    }
    throw std::runtime_error("no daily challenge " + std::to_string(id));
}

inline const FoodInfoCSVAutoModel& FoodRow(int level) {
    const auto& rows = AutoCsvReaderManager::Instance().FoodInfoCSVAutoModelList();
    if (level < 1 || level > static_cast<int>(rows.size())) throw std::runtime_error("no dish level " + std::to_string(level));
    return rows[static_cast<std::size_t>(level - 1)];
}

// A dish's coins per second and the seconds of its cycle (it pays both multiplied at the end
// of each cycle).
inline double DishProfitPerSec(int level) {
    const BigNumber profit = FoodRow(level).FoodProfitPerSec();
    return profit.number * std::pow(1000.0, profit.units);
}
inline double DishCycleSeconds(int level) { return FoodRow(level).per_circle_time; }

// The check-in row of `day` (1 to 7).
inline const DailyCheckCSVAutoModel& CheckInRow(int day) {
    for (const auto& row : AutoCsvReaderManager::Instance().DailyCheckCSVAutoModelList()) {
        if (row.checkin_id == day) return row;
    }
    throw std::runtime_error("no check-in day " + std::to_string(day));
}

// The cash-out option `id` of RedeemConfig.
inline const RedeemConfigCSVAutoModel& RedeemRow(int id) {
    for (const auto& row : AutoCsvReaderManager::Instance().RedeemConfigCSVAutoModelList()) {
        if (row.redeem_id == id) return row;
    }
    throw std::runtime_error("no cash-out option " + std::to_string(id));
}

// The experience that takes a player from `level` to the next.
inline int LevelUpExp(int level) {
    for (const auto& row : AutoCsvReaderManager::Instance().UserInfoCSVAutoModelList()) {
        if (row.user_level == level) return row.level_up_exp;
    }
    throw std::runtime_error("no player level " + std::to_string(level));
}

// The highest player level of the table.
inline int TopPlayerLevel() { return static_cast<int>(AutoCsvReaderManager::Instance().UserInfoCSVAutoModelList().size()); }

// The gold food's coins per tap with `level` the highest dish made.
inline BigNumber GoldFoodRevenue(int level) {
    for (const auto& row : AutoCsvReaderManager::Instance().GoldFoodCSVAutoModelList()) {
        if (row.user_level == level) return row.OnceClickRevenue();
    }
    throw std::runtime_error("no gold food row " + std::to_string(level));
}

}  // namespace testing_support
