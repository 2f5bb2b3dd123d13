#pragma once
// The wall clock: what the device says the date and time are. Injectable, so that tests can
// stand at 23:59 on 31 December in UTC+8 and move on by hand.
#include <cstdint>
#include <memory>

namespace engine {

class WallClock {
public:
    virtual ~WallClock() = default;
    // Milliseconds since 1970-01-01 00:00 UTC.
    virtual std::int64_t UtcMillis() const = 0;
    // Offset of local time from UTC, in seconds, at the current moment (UTC+8 is 28800).
    virtual std::int32_t UtcOffsetSeconds() const = 0;

    // Local wall-clock milliseconds, counted as if local time were UTC.
    std::int64_t LocalMillis() const { return UtcMillis() + std::int64_t{UtcOffsetSeconds()} * 1000; }

    // The clock everyone reads. Defaults to the system clock.
    static const WallClock& Current();
    static void Set(std::shared_ptr<WallClock> clock);
    static void UseSystem();
};

// The device's own clock and time zone.
class SystemWallClock final : public WallClock {
public:
    std::int64_t UtcMillis() const override;
    std::int32_t UtcOffsetSeconds() const override;
};

// A clock that only moves when told to.
class FakeWallClock final : public WallClock {
public:
    FakeWallClock(std::int64_t utcMillis, std::int32_t offsetSeconds) : utcMillis_(utcMillis), offset_(offsetSeconds) {}
    std::int64_t UtcMillis() const override { return utcMillis_; }
    std::int32_t UtcOffsetSeconds() const override { return offset_; }
    void SetUtcMillis(std::int64_t ms) { utcMillis_ = ms; }
    void AdvanceSeconds(double seconds) { utcMillis_ += static_cast<std::int64_t>(seconds * 1000.0); }
    void SetOffsetSeconds(std::int32_t offset) { offset_ = offset; }

private:
    std::int64_t utcMillis_;
    std::int32_t offset_;
};

// A civil date and time without a time zone.
struct CivilDateTime {
    int year = 1970, month = 1, day = 1, hour = 0, minute = 0, second = 0;
    int dayOfYear = 1;  // 1..366
    int dayOfWeek = 4;  // 0 = Sunday; 1970-01-01 was a Thursday
};

// Seconds since 1970-01-01 00:00 (no zone) to a civil date, and back.
CivilDateTime CivilFromSeconds(std::int64_t seconds);
std::int64_t SecondsFromCivil(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);

}  // namespace engine
