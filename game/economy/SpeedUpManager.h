#pragma once
// The timed speed-up: while it runs every dish cycles speed_up_multi times as fast. Time is
// bought in slices of speed_up_time_once seconds, at most six slices ahead of now. The end is
// stored as a local wall-clock time stamp, so a restart picks up what is left; the countdown
// itself runs in game time, one step a second, on the main-thread dispatcher.
#include "engine/core/Routine.h"

#include <cstdint>

class SpeedUpManager {
public:
    SpeedUpManager();

    // Adds one slice (starting the speed-up if it was off); returns the new end time stamp.
    std::int64_t AddSpeedUpTime();
    // Ends the speed-up at once.
    void ChangeSpeedUpToStop();

    // Seconds left; 0 when inactive.
    std::int64_t SpeedUpRemainedTime() const { return speedUpRemainedTime; }
    // The furthest ahead of now the end may lie, in seconds.
    float MaxSpeedUpTime() const { return 6.0f * static_cast<float>(speedUpPerTime); }
    bool IsSpeedUp() const { return speedUpEndTime != 0; }

private:
    // Starts a countdown; any earlier one ends at its next step, so only one ever counts.
    void QueueCountdown();
    engine::Routine Countdown(std::uint64_t generation);

    std::int64_t speedUpRemainedTime = 0;
    std::int64_t speedUpEndTime = 0;
    int speedUpPerTime = 0;
    double checkerTimer = 1.0;
    std::uint64_t countdownGeneration = 0;
};
