#include "engine/ui/tween/RealTime.h"

#include "engine/core/Time.h"

namespace engine {
namespace {

// The unscaled clock as seen at the last frame that asked; only needed while the game clock's
// scale is zero, when the real step cannot be recovered from the game step.
struct Tracker {
    std::int64_t frame = -1;
    double realtimeAtFrame = 0;
    double delta = 0;
};

Tracker& State() {
    static Tracker tracker;
    return tracker;
}

}  // namespace

double RealTime::deltaTime() {
    Tracker& t = State();
    const std::int64_t frame = Time::frameCount();
    const double now = Time::realtimeSinceStartup();
    if (Time::timeScale() > 0) {
        t = {frame, now, Time::deltaTime() / Time::timeScale()};
        return t.delta;
    }
    if (frame == t.frame && now == t.realtimeAtFrame) return t.delta;
    // Paused clock: measure the unscaled clock between frames; when nobody asked last frame
    // (or the clock was reset) this frame animates nothing.
    const double delta = (frame == t.frame + 1 && now >= t.realtimeAtFrame) ? now - t.realtimeAtFrame : 0;
    t = {frame, now, delta};
    return delta;
}

double RealTime::time() { return Time::realtimeSinceStartup(); }

double RealTime::Now(bool ignoreTimeScale) { return ignoreTimeScale ? Time::realtimeSinceStartup() : Time::time(); }

double RealTime::ScaledDelta() { return Time::deltaTime(); }

}  // namespace engine
