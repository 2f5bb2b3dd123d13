#pragma once
// Drives the World frame by frame until a limit is reached or a quit is asked for.
//
// Frames are paced to the target frame rate in wall time. The game clock runs `speed` times as
// fast: each paced frame is split into ticks of at most one 60th of a second, so a fast-forward
// run sees the same small steps (and the same fixed steps) as a normal one.
#include <cstdint>
#include <functional>

namespace engine {

struct MainLoopOptions {
    double seconds = 0;        // stop after this much game time (0: no limit)
    std::int64_t frames = 0;   // stop after this many ticks (0: no limit)
    double speed = 1;          // game seconds per wall second
    bool paced = true;         // sleep to hold the frame rate; off for as-fast-as-possible runs
    int frameRate = 60;
};

class MainLoop {
public:
    // Runs until a limit, World::RequestQuit or RequestStop. `beforeFrame` runs before every
    // paced frame (input, window events), `afterFrame` after it (drawing). Returns ticks run.
    static std::int64_t Run(const MainLoopOptions& options, const std::function<void()>& beforeFrame = {},
                            const std::function<void()>& afterFrame = {});
    // Safe from a signal handler.
    static void RequestStop();
    static bool stopRequested();
};

}  // namespace engine
