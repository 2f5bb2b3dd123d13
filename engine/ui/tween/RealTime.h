#pragma once
// Unscaled frame time for interface animation. Tweens and frame animations that ignore the game
// clock's scale (a paused game still animates its dialogs) read the real step of the current
// frame here; the engine's Time only keeps the unscaled total.
#include <cstdint>

namespace engine {

class RealTime {
public:
    // Real seconds of the current frame's step (0 before the first frame).
    static double deltaTime();
    // Real seconds since start (the engine's unscaled clock).
    static double time();
    // Game or real step of the current frame, as a tween asks for it.
    static double FrameDelta(bool ignoreTimeScale) { return ignoreTimeScale ? deltaTime() : ScaledDelta(); }
    // Game or real clock, as a tween asks for it.
    static double Now(bool ignoreTimeScale);

private:
    static double ScaledDelta();
};

}  // namespace engine
