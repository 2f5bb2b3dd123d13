#pragma once
// The wall clock: what the device says the date and time are. Injectable, so that tests can
// stand at 23:59 on 31 December in UTC+8 and move on by hand.
#include <cstdint>
#include <memory>
#include <optional>

namespace engine {

class WallClock {
public:
    virtual ~WallClock() = default;
    // Milliseconds since 1970-01-01 00:00 UTC.
    virtual std::int64_t UtcMillis() const = 0;
    // Offset of local time from UTC, in seconds, at the current moment (UTC+8 is 28800).
    virtual std::int32_t UtcOffsetSeconds() const = 0;
    // The time zone's standard offset, without daylight saving (Sydney is 36000 all year).
    virtual std::int32_t StandardUtcOffsetSeconds() const = 0;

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
    std::int32_t StandardUtcOffsetSeconds() const override;
};

// The standard offset of the process's time zone (TZ) in the year of `utcSeconds`: the smaller
// of the offsets at the start of January, of July and at that moment, since daylight saving only
// ever moves the clock forward of the standard time.
std::int32_t SystemStandardUtcOffsetSeconds(std::int64_t utcSeconds);

// A clock that only moves when told to.
class FakeWallClock final : public WallClock {
public:
    FakeWallClock(std::int64_t utcMillis, std::int32_t offsetSeconds) : utcMillis_(utcMillis), offset_(offsetSeconds) {}
    std::int64_t UtcMillis() const override { return utcMillis_; }
    std::int32_t UtcOffsetSeconds() const override { return offset_; }
    // The offset itself unless a standard offset was set apart from it.
    std::int32_t StandardUtcOffsetSeconds() const override { return standardOffset_ ? *standardOffset_ : offset_; }
    void SetUtcMillis(std::int64_t ms) { utcMillis_ = ms; }
    void AdvanceSeconds(double seconds) { utcMillis_ += static_cast<std::int64_t>(seconds * 1000.0); }
    void SetOffsetSeconds(std::int32_t offset) { offset_ = offset; }
    // For a zone in daylight saving: the offset without it.
    void SetStandardOffsetSeconds(std::int32_t offset) { standardOffset_ = offset; }

private:
    std::int64_t utcMillis_;
    std::int32_t offset_;
    std::optional<std::int32_t> standardOffset_;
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
