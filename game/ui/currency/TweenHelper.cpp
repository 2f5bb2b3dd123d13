/*
 * Restarts tween components that already exist and runs an action when they finish. The forms with
 * end points share RunBetween, which also switches the tween off at the end and shows or hides its
 * object by `isOpen`. The short forms keep the tween's own end points and leave the object active.
 */
#include "game/ui/currency/TweenHelper.h"

#include "engine/core/GameObject.h"
#include "engine/ui/tween/TweenPosition.h"
#include "engine/ui/tween/TweenRotation.h"
#include "engine/ui/tween/TweenScale.h"

#include <utility>

namespace {

// Activating the object lets one that an earlier run hid with `isOpen` false animate again.
void Begin(engine::UITweener& tweener) {
    tweener.enabled = true;
    tweener.gameObject().SetActive(true);
    // Forward first, so the rewind goes to the start of the forward run.
    tweener.PlayForward();
    tweener.ResetToBeginning();
}

// The finish handler of the forms with end points; the tween and object are held weakly, as
// the handler may outlive neither.
void OnFinishedSetOpen(engine::UITweener& tweener, bool isOpen, TweenHelper::Action action) {
    engine::WeakRef<engine::UITweener> weak(&tweener);
    tweener.AddOnFinished([weak, isOpen, action = std::move(action)] {
        // The action runs while the object is still active. The weak reference is read only
        // afterwards, because the action may have destroyed the tween.
        if (action) action();
        if (engine::UITweener* tween = weak.get()) {
            tween->enabled = false;
            tween->gameObject().SetActive(isOpen);
        }
    });
}

void OnFinished(engine::UITweener& tweener, TweenHelper::Action action) {
    tweener.AddOnFinished([action = std::move(action)] {
        if (action) action();
    });
}

// The three tween kinds take their end points and finish the same way.
template <typename Tween>
void RunBetween(Tween& tweener, const engine::Vector3& from, const engine::Vector3& to, float duration, bool isOpen,
                TweenHelper::Action action) {
    Begin(tweener);
    tweener.duration = duration;
    tweener.from = from;
    tweener.to = to;
    OnFinishedSetOpen(tweener, isOpen, std::move(action));
}

}  // namespace

void TweenHelper::DoPosAnimation(const engine::Vector3& from, const engine::Vector3& to, float duration,
                                 engine::TweenPosition& tweener, bool isOpen, Action action) {
    RunBetween(tweener, from, to, duration, isOpen, std::move(action));
}

// `to` comes before `from` here, unlike in DoPosAnimation. Both are Vector3, so a swap still
// compiles: growing from 0 to 1 is written as {1, 1, 1}, {0, 0, 0}.
void TweenHelper::DOScaleAnimation(const engine::Vector3& to, const engine::Vector3& from, float duration,
                                   engine::TweenScale& tweener, bool isOpen, Action action) {
    RunBetween(tweener, from, to, duration, isOpen, std::move(action));
}

// Takes `to` first as well; RunBetween receives them in its own order.
void TweenHelper::DoRotationAnimation(const engine::Vector3& to, const engine::Vector3& from, float duration,
                                      engine::TweenRotation& tweener, bool isOpen, Action action) {
    RunBetween(tweener, from, to, duration, isOpen, std::move(action));
}

void TweenHelper::DoPosAnimation(engine::TweenPosition& tweener, Action action) {
    Begin(tweener);
    OnFinished(tweener, std::move(action));
}

// Overrides the duration alone; the end points stay as set on the tween.
void TweenHelper::DoPosAnimation(engine::TweenPosition& tweener, float duration, Action action) {
    Begin(tweener);
    tweener.duration = duration;
    OnFinished(tweener, std::move(action));
}

void TweenHelper::DOScaleAnimation(engine::TweenScale& tweener, Action action) {
    Begin(tweener);
    OnFinished(tweener, std::move(action));
}

// Duration and end points all come from the tween itself, and an empty action is allowed.
void TweenHelper::DoRotationAnimation(engine::TweenRotation& tweener, Action action) {
    Begin(tweener);
    OnFinished(tweener, std::move(action));
}
