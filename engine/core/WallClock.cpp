/*
 * Holds the process's current clock behind a mutex and converts between second counts and civil
 * dates. The standard UTC offset is found by probing moments of the year, which uses both
 * conversions: one to get the year, the other to build the moments. Both count days in 400-year
 * eras whose years start in March, so a leap day falls at the end of its year.
 */
#include "engine/core/WallClock.h"

#include <algorithm>
#include <chrono>
#include <ctime>
#include <mutex>

namespace engine {
namespace {

std::mutex& ClockMutex() {
    static std::mutex m;
    return m;
}

std::shared_ptr<WallClock>& CurrentClock() {
    static std::shared_ptr<WallClock> clock = std::make_shared<SystemWallClock>();
    return clock;
}

// Days from civil, after Howard Hinnant's public-domain algorithm.
std::int64_t DaysFromCivil(std::int64_t y, unsigned m, unsigned d) {
    // January and February belong to the year before: 1 January 2000 is handled as part of 1999.
    y -= m <= 2;
    // Rounds down for negative years as well: year -1 gives era -1 and yoe 399.
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    // Days since 1 March: 1 March gives 0 and 1 January gives 306.
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // An era has 146097 days; 719468 moves day zero from 1 March of year 0 to 1 January 1970.
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

}  // namespace

const WallClock& WallClock::Current() {
    std::lock_guard lock(ClockMutex());
    // The lock covers the lookup only. The reference does not own the clock, so don't keep it
    // across a call to Set.
    return *CurrentClock();
}

void WallClock::Set(std::shared_ptr<WallClock> clock) {
    std::lock_guard lock(ClockMutex());
    // Null installs a new system clock, so Current has an object to return.
    CurrentClock() = clock ? std::move(clock) : std::make_shared<SystemWallClock>();
}

void WallClock::UseSystem() { Set(nullptr); }

std::int64_t SystemWallClock::UtcMillis() const {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

std::int32_t SystemWallClock::UtcOffsetSeconds() const {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return static_cast<std::int32_t>(local.tm_gmtoff);
}

std::int32_t SystemWallClock::StandardUtcOffsetSeconds() const {
    return SystemStandardUtcOffsetSeconds(static_cast<std::int64_t>(std::time(nullptr)));
}

std::int32_t SystemStandardUtcOffsetSeconds(std::int64_t utcSeconds) {
    auto offsetAt = [](std::time_t at) {
        std::tm local{};
        localtime_r(&at, &local);
        return static_cast<std::int32_t>(local.tm_gmtoff);
    };
    const int year = CivilFromSeconds(utcSeconds).year;
    // Midday UTC keeps both probes inside the same civil day in every zone.
    const auto january = static_cast<std::time_t>(SecondsFromCivil(year, 1, 1, 12));
    const auto july = static_cast<std::time_t>(SecondsFromCivil(year, 7, 1, 12));
    // For Sydney, January gives 39600 and July 36000, so the result is 36000 in either season.
    return std::min({offsetAt(january), offsetAt(july), offsetAt(static_cast<std::time_t>(utcSeconds))});
}

CivilDateTime CivilFromSeconds(std::int64_t seconds) {
    // Rounds down, so -1 becomes day -1 with 86399 seconds left: 23:59:59 on 31 December 1969.
    std::int64_t days = seconds >= 0 ? seconds / 86400 : (seconds - 86399) / 86400;
    std::int64_t rem = seconds - days * 86400;
    CivilDateTime c;
    c.hour = static_cast<int>(rem / 3600);
    c.minute = static_cast<int>(rem % 3600 / 60);
    c.second = static_cast<int>(rem % 60);
    // Adding 11 keeps the sum positive for days before 1970: day -1 gives 10 % 7 = 3, a Wednesday.
    c.dayOfWeek = static_cast<int>(((days % 7) + 11) % 7);  // day 0 was a Thursday (4)
    const std::int64_t z = days + 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    // Takes out the leap days before dividing, so the era's last day, 146096, gives year 399 and
    // not 400.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t y = static_cast<std::int64_t>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    const unsigned d = doy - (153 * mp + 2) / 5 + 1;
    const unsigned m = mp < 10 ? mp + 3 : mp - 9;
    c.year = static_cast<int>(y + (m <= 2));
    c.month = static_cast<int>(m);
    c.day = static_cast<int>(d);
    // Counted afresh from 1 January, because doy starts in March.
    c.dayOfYear = static_cast<int>(days - DaysFromCivil(c.year, 1, 1)) + 1;
    return c;
}

std::int64_t SecondsFromCivil(int year, int month, int day, int hour, int minute, int second) {
    return DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) * 86400 +
           std::int64_t{hour} * 3600 + std::int64_t{minute} * 60 + second;
}

}  // namespace engine
