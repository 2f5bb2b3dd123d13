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

double SteadySeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

void SleepUntilSteady(double until) {
    const auto target = std::chrono::steady_clock::time_point(
        std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(until)));
    std::this_thread::sleep_until(target);
}
}  // namespace

void MainLoop::RequestStop() { stopFlag.store(true); }
bool MainLoop::stopRequested() { return stopFlag.load(); }

std::int64_t MainLoop::Run(const MainLoopOptions& options, const std::function<void()>& beforeFrame,
                           const std::function<void()>& afterFrame) {
    const auto now = options.now ? options.now : SteadySeconds;
    const auto sleepUntil = options.sleepUntil ? options.sleepUntil : SleepUntilSteady;
    const int rate = std::max(1, options.frameRate);
    const double frameSeconds = 1.0 / rate;
    const double speed = options.speed > 0 ? options.speed : 1;
    // The one tick size of the whole run: `speed` frames of game time in even ticks of at most a frame.
    const int ticksPerFrame = std::max(1, static_cast<int>(std::ceil(speed - 1e-9)));
    const double tick = frameSeconds * speed / ticksPerFrame;
    const double startTime = Time::time();
    std::int64_t ticks = 0;
    // The first frame runs at once, one frame's worth, as every later unpaced frame does.
    double owed = frameSeconds * speed;
    double lastWall = now();
    double nextFrame = lastWall;

    auto limitReached = [&] {
        if (options.seconds > 0 && Time::time() - startTime >= options.seconds - 1e-9) return true;
        if (options.frames > 0 && ticks >= options.frames) return true;
        return false;
    };
    auto running = [&] { return !stopFlag.load() && !World::Current().quitRequested() && !limitReached(); };

    bool first = true;
    while (running()) {
        if (beforeFrame) beforeFrame();
        if (!first) {
            if (options.paced) {
                const double wall = now();
                owed += std::clamp(wall - lastWall, 0.0, kMaxFrameSeconds) * speed;
                lastWall = wall;
            } else {
                owed += frameSeconds * speed;
            }
        }
        first = false;
        // A tick runs once half of it is owed: a frame that woke a little early still moves the
        // game, and the half tick it borrowed is paid back by the next one.
        while (owed >= tick * 0.5 && running()) {
            double step = tick;
            if (options.seconds > 0) step = std::min(step, options.seconds - (Time::time() - startTime));
            World::Current().Step(std::max(step, 0.0));
            owed -= tick;
            ++ticks;
        }
        if (afterFrame) afterFrame();
        if (!options.paced || !running()) continue;  // no sleep after the last frame
        nextFrame += frameSeconds;
        const double wall = now();
        if (nextFrame > wall) sleepUntil(nextFrame);
        else if (wall - nextFrame > kMaxFrameSeconds) nextFrame = wall;  // far behind: do not race
    }
    return ticks;
}

}  // namespace engine
