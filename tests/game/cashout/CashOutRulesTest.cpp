// The rules behind the cash-out window and the mysterious box: an option's conditions, the
// box's UTC daily reset and the local hour of UTC midnight.
#include "TestWorld.h"

#include "game/cashout/MysteriousHandler.h"
#include "game/cashout/RedeemHandler.h"
#include "game/config/BaseConfigManager.h"
#include "game/persistence/LocalPrefsManager.h"

#include <gtest/gtest.h>

namespace {

// Checks redemption conditions by calling the static rule directly with a hand-built option, and
// the mysterious box's reset through a booted world whose clock is moved. Tokens and dish level
// are judged separately, and redeeming needs both. The daily count is read by building a new
// MysteriousHandler after each clock step, which brings the stored count up to date.
TEST(RedeemConditionTest, TokensAndDishLevelDecideTogether) {
    RedeemConfigCSVAutoModel option;
    option.redeem_coins_num = 1000;
    option.redeem_food_level_limited = 10;
    struct Case {
        double balance;
        int level;
        bool tokens, food;
        float progress;
    };
    // Progress is level over required level, capped at one: 7 of 10 gives 0.7, while 12 of 10
    // stays 1.0.
    const Case cases[] = {
        {900, 10, false, true, 1.0f},    {1000, 10, true, true, 1.0f}, {1200, 7, true, false, 0.7f},
        {1200, 12, true, true, 1.0f},    {999.99, 1, false, false, 0.1f},
    };
    for (const auto& c : cases) {
        const RedeemCondition got = RedeemHandler::Check(option, c.balance, c.level);
        EXPECT_EQ(got.tokensReached, c.tokens) << c.balance;
        EXPECT_EQ(got.foodLevelReached, c.food) << c.level;
        EXPECT_EQ(got.CanRedeem(), c.tokens && c.food);
        EXPECT_FLOAT_EQ(got.foodProgress, c.progress) << c.level;
    }
}

TEST(MysteriousResetTest, TheResetHourIsTheLocalClockAtUtcMidnight) {
    struct Case {
        std::int32_t offsetSeconds;
        const char* text;
    };
    // Offsets west of UTC wrap into the previous day: -5 hours gives 24 - 5 = 19.
    const Case cases[] = {
        {8 * 3600, "08:00"},  {-5 * 3600, "19:00"}, {0, "00:00"},          {14 * 3600, "14:00"},
        {-12 * 3600, "12:00"}, {5 * 3600 + 1800, "05:00"}, {-(3 * 3600 + 1800), "21:00"},
    };
    for (const auto& c : cases) EXPECT_EQ(MysteriousHandler::ResetTimeText(c.offsetSeconds), c.text) << c.offsetSeconds;
}

TEST(MysteriousResetTest, OpeningsStartAgainOnANewUtcDayOnly) {
    // 2026-12-31 23:59 in UTC+8 is 15:59 UTC: the UTC day ends eight hours later.
    testing_support::TestWorld world = testing_support::TestWorld::Booted();
    auto& prefs = LocalPrefsManager::Instance();
    const int daily = BaseConfigManager::Instance().MysteriousBoxMaxTimes();
    // With a limit of one, the count stored below would be zero and the remainder would be the
    // same before and after a reset.
    ASSERT_GE(daily, 2);
    EXPECT_EQ(MysteriousHandler().remainingTimes, daily) << "a fresh install";
    EXPECT_NE(prefs.LastResetSpecialRewardTime(), 0) << "the first look stores the time";

    prefs.SetMysteriousBoxTimes(daily - 1);
    world.clock().AdvanceSeconds(60);  // local midnight has passed, UTC midnight has not
    EXPECT_EQ(MysteriousHandler().remainingTimes, 1);
    world.clock().AdvanceSeconds(8 * 3600);  // 00:00 UTC
    EXPECT_EQ(MysteriousHandler().remainingTimes, daily);
    EXPECT_EQ(prefs.MysteriousBoxTimes(), 0);
}

}  // namespace
