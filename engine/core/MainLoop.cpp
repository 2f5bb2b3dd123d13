#include "engine/core/MainLoop.h"

#include "engine/core/Time.h"
#include "engine/core/World.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <thread>

namespace engine {
namespace {
std::atomic<bool> stopFlag{false};
}

void MainLoop::RequestStop() { stopFlag.store(true); }
bool MainLoop::stopRequested() { return stopFlag.load(); }

std::int64_t MainLoop::Run(const MainLoopOptions& options, const std::function<void()>& beforeFrame,
                           const std::function<void()>& afterFrame) {
    using Clock = std::chrono::steady_clock;
    const int rate = std::max(1, options.frameRate);
    const double frameSeconds = 1.0 / rate;
    const double speed = options.speed > 0 ? options.speed : 1;
    const double startTime = Time::time();
    std::int64_t ticks = 0;
    auto nextFrame = Clock::now();

    auto limitReached = [&] {
        if (options.seconds > 0 && Time::time() - startTime >= options.seconds - 1e-9) return true;
        if (options.frames > 0 && ticks >= options.frames) return true;
        return false;
    };

    while (!stopFlag.load() && !World::Current().quitRequested() && !limitReached()) {
        if (beforeFrame) beforeFrame();
        // One paced frame = `speed` frames of game time, run as ticks of at most frameSeconds.
        double remaining = frameSeconds * speed;
        const int tickCount = std::max(1, static_cast<int>(std::ceil(speed - 1e-9)));
        const double tick = remaining / tickCount;
        for (int i = 0; i < tickCount && !limitReached() && !World::Current().quitRequested(); ++i) {
            double step = tick;
            if (options.seconds > 0) step = std::min(step, options.seconds - (Time::time() - startTime));
            World::Current().Step(std::max(step, 0.0));
            ++ticks;
        }
        if (afterFrame) afterFrame();
        if (options.paced) {
            nextFrame += std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(frameSeconds));
            auto now = Clock::now();
            if (nextFrame > now) {
                std::this_thread::sleep_until(nextFrame);
            } else if (now - nextFrame > std::chrono::milliseconds(250)) {
                nextFrame = now;  // far behind (a stall): do not race to catch up
            }
        }
    }
    return ticks;
}

}  // namespace engine
