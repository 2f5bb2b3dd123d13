// The device clock's standard offset: what the time zone says without daylight saving.
#include "engine/core/WallClock.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

namespace {

// Sets TZ for one scope and puts the old value back.
class ScopedTimeZone {
public:
    explicit ScopedTimeZone(const char* zone) {
        // The value is copied because the pointer from getenv may no longer be valid once setenv
        // changes the variable.
        if (const char* old = std::getenv("TZ")) old_ = old;
        setenv("TZ", zone, 1);
        // Makes the C library read TZ again; the constructor and the destructor both need this
        // after changing it.
        tzset();
    }
    ~ScopedTimeZone() {
        if (old_) setenv("TZ", old_->c_str(), 1);
        else unsetenv("TZ");
        tzset();
    }

private:
    // Empty means TZ was not set at all, which is different from being set to an empty string, so
    // the destructor removes the variable in that case.
    std::optional<std::string> old_;
};

TEST(WallClockTest, TheStandardOffsetLeavesDaylightSavingOut) {
    struct Case {
        const char* zone;
        int month;
        // Both offsets are seconds east of UTC: Sydney has 36000 (10 h) as standard and 39600 (11
        // h) in summer.
        std::int32_t standard;
        std::int32_t current;
    };
    const Case cases[] = {
        {"Australia/Sydney", 12, 36000, 39600},  // southern summer: daylight saving on
        {"Australia/Sydney", 6, 36000, 36000},
        {"Europe/Berlin", 7, 3600, 7200},
        {"Europe/Berlin", 1, 3600, 3600},
        {"America/New_York", 7, -18000, -14400},
        {"Asia/Kolkata", 3, 19800, 19800},
        {"UTC", 8, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.zone) + " month " + std::to_string(c.month));
        // Lives for one pass of the loop, so each case starts from the original zone.
        ScopedTimeZone zone(c.zone);
        const std::int64_t at = engine::SecondsFromCivil(2026, c.month, 15, 12);
        EXPECT_EQ(engine::SystemStandardUtcOffsetSeconds(at), c.standard);
        std::tm local{};
        const auto t = static_cast<std::time_t>(at);
        localtime_r(&t, &local);
        // Asks the C library directly, so missing zone data on the machine shows up here.
        EXPECT_EQ(local.tm_gmtoff, c.current) << "the case itself is what the zone says";
    }
}

TEST(WallClockTest, AFakeClockReportsItsOffsetAsStandardUnlessToldApart) {
    engine::FakeWallClock clock(0, 39600);
    EXPECT_EQ(clock.StandardUtcOffsetSeconds(), 39600);
    // Changes only the standard offset; the current one keeps the 39600 from the constructor.
    clock.SetStandardOffsetSeconds(36000);
    EXPECT_EQ(clock.UtcOffsetSeconds(), 39600);
    EXPECT_EQ(clock.StandardUtcOffsetSeconds(), 36000);
}

}  // namespace
