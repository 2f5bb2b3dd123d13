/*
 * Turns the wall clock's UTC or local milliseconds into stamps, and seconds into dates or clock
 * texts. Both stamp methods share one rounding helper, so they treat halves alike.
 */
#include "game/runtime/time/TimeUtils.h"

#include <fmt/format.h>

std::int64_t TimeUtils::FromMillis(std::int64_t millis, bool inSeconds) {
    if (!inSeconds) return millis;
    // Floor division, then round the remainder to the nearest second with halves to even.
    std::int64_t seconds = millis / 1000;
    std::int64_t rest = millis % 1000;
    // Division in C++ truncates toward zero, so a negative remainder is shifted up: -1700 gives -1
    // and -700, then -2 and 300.
    if (rest < 0) {
        rest += 1000;
        --seconds;
    }
    // 2500 stays 2, while 3500 becomes 4.
    if (rest > 500 || (rest == 500 && seconds % 2 != 0)) ++seconds;
    return seconds;
}

std::int64_t TimeUtils::GetUTCTimeStamp(bool bflag) {
    return FromMillis(engine::WallClock::Current().UtcMillis(), bflag);
}

std::int64_t TimeUtils::GetLocalTimeStamp(bool bflag) {
    return FromMillis(engine::WallClock::Current().LocalMillis(), bflag);
}

engine::CivilDateTime TimeUtils::GetDateTime(std::int64_t second) { return engine::CivilFromSeconds(second); }

// Whole days drop out: 90061 seconds reads 01:01:01.
std::string TimeUtils::GetTimeHour(std::int64_t _time) {
    if (_time < 0) _time = 0;
    return fmt::format("{:02}:{:02}:{:02}", _time / 3600 % 24, _time / 60 % 60, _time % 60);
}

std::string TimeUtils::GetTimeHourWithoutSecond(std::int64_t _time) {
    if (_time < 0) _time = 0;
    return fmt::format("{:02}:{:02}", _time / 3600 % 24, _time / 60 % 60);
}
