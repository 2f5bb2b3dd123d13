#pragma once
// Time stamps from the device's wall clock and short duration texts. Everything reads the
// injectable engine::WallClock, so tests can stand at any moment in any time zone.
#include "engine/core/WallClock.h"

#include <cstdint>
#include <string>

class TimeUtils {
public:
    // Time since 1970-01-01 00:00 UTC: seconds when bflag is true, milliseconds when false,
    // rounded to the nearest whole unit. For server requests and clock comparisons.
    static std::int64_t GetUTCTimeStamp(bool bflag);
    // The same from the local wall-clock time, counted as if it were UTC. For everything the
    // player's own clock decides: speed-up end, offline time, daily reset, check-in, investments.
    static std::int64_t GetLocalTimeStamp(bool bflag);
    // 1970-01-01 00:00 plus second seconds, with no time zone: the inverse of GetLocalTimeStamp(true).
    static engine::CivilDateTime GetDateTime(std::int64_t second);
    // "HH:MM:SS" of the hour-within-day, minutes and seconds of _time seconds; negatives read as 0.
    static std::string GetTimeHour(std::int64_t _time);
    // "HH:MM" of the hour-within-day and minutes of _time seconds; negatives read as 0.
    static std::string GetTimeHourWithoutSecond(std::int64_t _time);

private:
    // Milliseconds as they are, or rounded to whole seconds (halves to even).
    static std::int64_t FromMillis(std::int64_t millis, bool inSeconds);
};
