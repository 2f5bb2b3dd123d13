#pragma once
// Starts the interface's position, scale and rotation tweens with a finish action. Each call
// enables the tween, activates its object, rewinds it and plays it forward. Finish handlers are
// added on every call, so repeated calls on the same tween accumulate them.
#include "engine/core/Vector3.h"

#include <functional>

namespace engine {
class TweenPosition;
class TweenRotation;
class TweenScale;
}  // namespace engine

class TweenHelper {
public:
    using Action = std::function<void()>;

    // With end points and duration; when finished: `action`, the tween off, the object shown
    // (isOpen) or hidden.
    static void DoPosAnimation(const engine::Vector3& from, const engine::Vector3& to, float duration,
                               engine::TweenPosition& tweener, bool isOpen, Action action);
    // Note the to-then-from order of these two.
    static void DOScaleAnimation(const engine::Vector3& to, const engine::Vector3& from, float duration,
                                 engine::TweenScale& tweener, bool isOpen, Action action);
    static void DoRotationAnimation(const engine::Vector3& to, const engine::Vector3& from, float duration,
                                    engine::TweenRotation& tweener, bool isOpen, Action action);

    // With the tween's own end points (and the given duration); when finished: `action`.
    static void DoPosAnimation(engine::TweenPosition& tweener, Action action);
    static void DoPosAnimation(engine::TweenPosition& tweener, float duration, Action action);
    static void DOScaleAnimation(engine::TweenScale& tweener, Action action);
    static void DoRotationAnimation(engine::TweenRotation& tweener, Action action);
};
