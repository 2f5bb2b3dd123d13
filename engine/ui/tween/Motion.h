#pragma once
// The player's reduced-motion choice as the interface sees it. While it is on, tweens that move,
// turn or scale never loop (pulses and bounces hold still at rest), and one-off moves take a
// quick straight path without overshoot. Fades and colour changes are unaffected.
namespace engine {

class Motion {
public:
    // The longest a moving tween takes while motion is reduced.
    static constexpr float kQuickSeconds = 0.15f;

    static bool reduced() { return reduced_; }
    static void SetReduced(bool reduced) { reduced_ = reduced; }

private:
    static inline bool reduced_ = false;
};

}  // namespace engine
