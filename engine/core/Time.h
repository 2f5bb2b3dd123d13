#pragma once
// The game clock. The engine advances it once per frame with the step it was given, so a test
// that calls Engine::Step(0.2) knows exactly what time every component sees.
#include <cstdint>

namespace engine {

class Time {
public:
    static constexpr double kFixedDeltaTime = 0.02;

    // Seconds of game time since the engine started (scaled, stops while paused).
    static double time() { return time_; }
    // Game time of the current frame's step.
    static double deltaTime() { return deltaTime_; }
    static double fixedDeltaTime() { return kFixedDeltaTime; }
    // Unscaled seconds since start, advanced by the same steps without the scale.
    static double realtimeSinceStartup() { return realtime_; }
    static std::int64_t frameCount() { return frameCount_; }
    static double timeScale() { return timeScale_; }
    static void SetTimeScale(double scale) { timeScale_ = scale < 0 ? 0 : scale; }

    // Engine side: advance by one frame of `realDelta` seconds; returns the game step.
    static double Advance(double realDelta);
    static void Reset();

private:
    static inline double time_ = 0;
    static inline double deltaTime_ = 0;
    static inline double realtime_ = 0;
    static inline double timeScale_ = 1;
    static inline std::int64_t frameCount_ = 0;
};

}  // namespace engine
