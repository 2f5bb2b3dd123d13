/*
 * Checks time stamps, their conversion into calendar fields and the duration texts against fixed
 * expected values. The fixture installs a fake clock as the process-wide wall clock before each of
 * its tests and keeps a shared pointer to it, through which a test moves the time that TimeUtils
 * then reads. The duration texts depend only on the seconds passed in, so their test runs without
 * the fixture.
 */
#include "game/runtime/time/TimeUtils.h"

#include "engine/core/WallClock.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// The device clock stands at 23:59:00 on 31 December 2023 in UTC+8 (15:59:00 UTC).
class TimeUtilsTest : public ::testing::Test {
protected:
    static constexpr std::int32_t kOffset = 8 * 3600;
    // The same instant written twice, once as UTC and once as local wall time; the two differ by 8
    // * 3600 = 28800 s.
    const std::int64_t utcSeconds = engine::SecondsFromCivil(2023, 12, 31, 15, 59, 0);
    const std::int64_t localSeconds = engine::SecondsFromCivil(2023, 12, 31, 23, 59, 0);

    void SetUp() override {
        clock = std::make_shared<engine::FakeWallClock>(utcSeconds * 1000, kOffset);
        engine::WallClock::Set(clock);
    }
    // The clock is process-wide, so a fake left in place would reach the tests that run
    // afterwards.
    void TearDown() override { engine::WallClock::UseSystem(); }

    std::shared_ptr<engine::FakeWallClock> clock;
};


TEST_F(TimeUtilsTest, StampsComeFromTheInjectedClock) {
    EXPECT_EQ(TimeUtils::GetUTCTimeStamp(true), utcSeconds);
    EXPECT_EQ(TimeUtils::GetUTCTimeStamp(false), utcSeconds * 1000);
    EXPECT_EQ(TimeUtils::GetLocalTimeStamp(true), localSeconds);
    EXPECT_EQ(TimeUtils::GetLocalTimeStamp(false), localSeconds * 1000);
    EXPECT_EQ(TimeUtils::GetLocalTimeStamp(true) - TimeUtils::GetUTCTimeStamp(true), kOffset);
}

TEST_F(TimeUtilsTest, SecondsAreRoundedToTheNearestWholeSecond) {
    struct Case {
        std::int64_t extraMillis;
        std::int64_t extraSeconds;
    };
    // utcSeconds is even, so its half rounds down and the next one's half rounds up.
    ASSERT_EQ(utcSeconds % 2, 0);
    // Halves go to the even second: 500 ms lies between +0 and +1 and gives +0, while 1500 ms lies
    // between +1 and +2 and gives +2. Negative extras follow the nearest second too, so -600 ms
    // gives -1.
    const Case cases[] = {{0, 0}, {499, 0}, {500, 0}, {501, 1}, {999, 1}, {1500, 2}, {-400, 0}, {-600, -1}};
    for (const Case& c : cases) {
        clock->SetUtcMillis(utcSeconds * 1000 + c.extraMillis);
        EXPECT_EQ(TimeUtils::GetUTCTimeStamp(true), utcSeconds + c.extraSeconds) << c.extraMillis;
        // The millisecond form is passed through without rounding.
        EXPECT_EQ(TimeUtils::GetUTCTimeStamp(false), utcSeconds * 1000 + c.extraMillis) << c.extraMillis;
    }
}

TEST_F(TimeUtilsTest, GetDateTimeIsTheInverseOfTheLocalStampAcrossNewYear) {
    // GetDateTime adds no offset of its own: a local stamp gives local fields and a UTC stamp
    // gives UTC fields, as the last check shows.
    const engine::CivilDateTime before = TimeUtils::GetDateTime(TimeUtils::GetLocalTimeStamp(true));
    EXPECT_EQ(before.year, 2023);
    EXPECT_EQ(before.month, 12);
    EXPECT_EQ(before.day, 31);
    EXPECT_EQ(before.hour, 23);
    EXPECT_EQ(before.minute, 59);
    EXPECT_EQ(before.dayOfYear, 365);

    clock->AdvanceSeconds(60);
    const engine::CivilDateTime after = TimeUtils::GetDateTime(TimeUtils::GetLocalTimeStamp(true));
    EXPECT_EQ(after.year, 2024);
    EXPECT_EQ(after.month, 1);
    EXPECT_EQ(after.day, 1);
    EXPECT_EQ(after.hour, 0);
    EXPECT_EQ(after.dayOfYear, 1);
    // In UTC it is still the afternoon of 31 December.
    EXPECT_EQ(TimeUtils::GetDateTime(TimeUtils::GetUTCTimeStamp(true)).day, 31);
}

TEST(TimeUtilsTextTest, DurationTextsShowTheTimeWithinOneDay) {
    struct Case {
        std::int64_t seconds;
        const char* full;
        const char* withoutSecond;
    };
    // Negative input shows as zero and whole days are dropped: 36 h and 61 s leaves 12:01:01. The
    // short form cuts the seconds off without rounding, so 59 s shows as 00:00.
    const Case cases[] = {
        {-5, "00:00:00", "00:00"},    {0, "00:00:00", "00:00"},         {59, "00:00:59", "00:00"},
        {3725, "01:02:05", "01:02"},  {86399, "23:59:59", "23:59"},     {86400, "00:00:00", "00:00"},
        {90000, "01:00:00", "01:00"}, {36 * 3600 + 61, "12:01:01", "12:01"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TimeUtils::GetTimeHour(c.seconds), c.full) << c.seconds;
        EXPECT_EQ(TimeUtils::GetTimeHourWithoutSecond(c.seconds), c.withoutSecond) << c.seconds;
    }
}

}  // namespace
