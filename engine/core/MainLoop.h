#pragma once
// Drives the World frame by frame until a limit is reached or a quit is asked for.
//
// The game clock follows the wall clock, not the frame count: each paced frame measures the wall
// time since the last one, adds it (times `speed`) to an accumulator and runs as many ticks as it
// holds. A tick is always the same size, one 60th of a second of game time or less (`speed`
// frames of game time split evenly), so a slow frame runs more ticks, never longer ones, and a
// fast-forward run sees the same steps (and the same fixed steps) as a normal one. After a stall
// a frame counts as a quarter of a second at most: the game slows down instead of racing.
//
// Unpaced runs ignore the wall clock: every frame is exactly one frame of game time.
#include <cstdint>
#include <functional>

namespace engine {

struct MainLoopOptions {
    double seconds = 0;        // stop after this much game time (0: no limit)
    std::int64_t frames = 0;   // stop after this many ticks (0: no limit)
    double speed = 1;          // game seconds per wall second
    bool paced = true;         // sleep to hold the frame rate; off for as-fast-as-possible runs
    int frameRate = 60;
    // The wall clock in seconds and the sleep until a moment of it; the steady clock and the
    // thread's sleep unless replaced (a test fakes slow frames with them).
    std::function<double()> now;
    std::function<void(double until)> sleepUntil;
};

class MainLoop {
public:
    // Longest wall time one frame may feed into the game clock.
    static constexpr double kMaxFrameSeconds = 0.25;

    // Runs until a limit, World::RequestQuit or RequestStop. `beforeFrame` runs before every
    // paced frame (input, window events), `afterFrame` after it (drawing). Returns ticks run.
    static std::int64_t Run(const MainLoopOptions& options, const std::function<void()>& beforeFrame = {},
                            const std::function<void()>& afterFrame = {});
    // Safe from a signal handler.
    static void RequestStop();
    static bool stopRequested();
};

}  // namespace engine
