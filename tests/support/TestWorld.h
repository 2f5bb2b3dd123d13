#pragma once
// The headless game for tests: a fresh world, a temporary data folder, a wall clock that only
// moves when told to, and a log that records what was said. Restart() simulates closing and
// reopening the app on the same data folder.
#include "TempDir.h"

#include "engine/core/Log.h"
#include "engine/core/WallClock.h"

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace testing_support {

// 2026-12-31 23:59:00 in UTC+8, as UTC milliseconds.
inline constexpr std::int64_t kNewYearsEveUtcMs = 1798732740LL * 1000;

class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    struct Line {
        engine::LogLevel level;
        std::string text;
    };
    const std::vector<Line>& lines() const { return lines_; }
    // Lines that contain `fragment`.
    std::size_t Count(const std::string& fragment) const;
    std::size_t ErrorCount() const;
    // The text of every error line, in order.
    std::vector<std::string> ErrorLines() const;
    // Every line, each ended by a newline: for a failure message.
    std::string Text() const;
    bool Contains(const std::string& fragment) const { return Count(fragment) > 0; }
    void Clear() { lines_.clear(); }

private:
    static void Observe(engine::LogLevel level, std::string_view text, void* user);
    std::vector<Line> lines_;
};

class TestWorld {
public:
    // A fresh process on an empty data folder, nothing loaded yet (Boot() loads the first scene).
    TestWorld() : TestWorld(false, kNewYearsEveUtcMs, kUtcPlus8) {}
    // The same with the first scene loaded: the persistent tree and the managers. Returned by
    // guaranteed elision: the world cannot be copied or moved (the log observer points at it).
    static TestWorld Booted(std::int64_t utcMillis = kNewYearsEveUtcMs, std::int32_t utcOffset = kUtcPlus8) {
        return TestWorld(true, utcMillis, utcOffset);
    }
    ~TestWorld();
    TestWorld(const TestWorld&) = delete;
    TestWorld& operator=(const TestWorld&) = delete;

    const std::string& dataDir() const { return data_.path(); }
    engine::FakeWallClock& clock() { return *clock_; }
    LogCapture& log() { return log_; }

    // Loads the first scene on the current data folder.
    void Boot();
    // Runs `frames` frames of `delta` game seconds; the wall clock moves along with them.
    void Step(int frames = 1, double delta = 1.0 / 60.0);
    // Runs frames until `seconds` of game time have passed.
    void StepSeconds(double seconds, double delta = 1.0 / 60.0);
    // Zero-length frames (no game time) with 1 ms real pauses until `done` holds; false when
    // `limit` of real time passed first. For answers that arrive from another process.
    bool PumpUntil(const std::function<bool()>& done, std::chrono::milliseconds limit = std::chrono::milliseconds(5000));
    // Quits the app (hooks and flush), then starts a fresh process on the same data folder.
    void Restart(bool boot = true);

    // Everything process-wide back to start-up values; the data folder is left alone.
    static void ResetProcess();

private:
    static constexpr std::int32_t kUtcPlus8 = 8 * 3600;
    TestWorld(bool boot, std::int64_t utcMillis, std::int32_t utcOffset);

    TempDir data_;
    std::shared_ptr<engine::FakeWallClock> clock_;
    LogCapture log_;
};

}  // namespace testing_support
