#pragma once
// Base of the interface tweens: moves a value from `from` to `to` over `duration` seconds after
// `delay`, shaped by an easing method and a curve, once, looping or ping-ponging, forward or in
// reverse. A tween runs while it is enabled (and its object active); a Once tween that reaches
// its end disables itself and runs its finish list.
//
// Time: the frame in which a tween is played, rewound or created does not count; time runs from
// the next frame. The delay counts from the first run after creation and after each
// ResetToBeginning (and when a disabled tween is played again), not on every loop. A Once tween
// finishes in the frame its factor reaches the end (1 forward, 0 in reverse), never inside the
// call that plays it: a tween played towards the end it already sits at finishes next frame.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/tween/AnimationCurve.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace engine {

class UITweener : public Component {
public:
    // Easing applied to the raw factor before the curve.
    enum class Method { Linear, EaseIn, EaseOut, EaseInOut, BounceIn, BounceOut };
    enum class Style { Once, Loop, PingPong };
    enum class Direction { Reverse = -1, Forward = 1 };

    using Callback = std::function<void()>;
    using CallbackId = std::uint64_t;

    Method method = Method::Linear;
    Style style = Style::Once;
    // Shape over 0..1 applied after `method`; may overshoot (a value above 1 goes past `to`).
    AnimationCurve animationCurve = AnimationCurve::Linear();
    // Run on the unscaled clock (keeps going while the game clock is slowed or stopped).
    bool ignoreTimeScale = false;
    float delay = 0;
    float duration = 1;

    // Position in the tween, 0 (from) .. 1 (to).
    float tweenFactor() const { return static_cast<float>(factor_); }
    void SetTweenFactor(float factor);
    // Change of the factor per second, signed by the direction (1 / duration; 1000 for no duration).
    float amountPerDelta() const;
    Direction direction() const { return sign_ > 0 ? Direction::Forward : Direction::Reverse; }

    // Enables the tween and runs it towards `to` (forward) or `from` (reverse) from where it is.
    void Play(bool forward = true);
    void PlayForward() { Play(true); }
    void PlayReverse() { Play(false); }
    // Reverses the direction (forward when at the start) and enables the tween.
    void Toggle();
    // Back to the start of the current direction (factor 0 forward, 1 reverse), delay again.
    void ResetToBeginning();
    // Jumps to the end of the current direction, disables the tween and runs its finish list.
    void Finish();
    // Applies the value at `factor` (eased and curved) without changing the tween's state.
    void Sample(float factor, bool isFinished);

    // Makes the current value the start or the end point.
    virtual void SetStartToCurrentValue() {}
    virtual void SetEndToCurrentValue() {}

    // Finish list. A one-shot callback is removed after it has run once. Callbacks added while the
    // list runs take part from the next finish; removed ones that have not run yet are skipped.
    CallbackId AddOnFinished(Callback callback, bool oneShot = false);
    void RemoveOnFinished(CallbackId id);
    // Replaces the whole list with `callback`.
    CallbackId SetOnFinished(Callback callback);
    void ClearOnFinished();
    std::size_t onFinishedCount() const { return onFinished_.size(); }
    // The tween whose finish list is running, or none.
    static UITweener* current() { return current_; }

    // True for tweens that move, turn or scale: reduced motion holds these still or shortens them.
    virtual bool moves() const { return false; }

    // Eased value of a raw factor in 0..1 for `method`.
    static float Ease(Method method, float factor);

protected:
    // Applies the value for an eased factor (0 = from, 1 = to; may lie outside).
    virtual void OnUpdate(float factor, bool isFinished) = 0;
    void Awake() override;
    void Update() override;

    // The tween of type T on `object` (added when missing), rewound, forward, Once, linear, with
    // an empty finish list and enabled: the base of the static Begin helpers.
    template <typename T>
    static T& BeginOn(GameObject& object, float duration, float delay = 0) {
        T* tween = object.GetComponent<T>();
        if (!tween) tween = &object.AddComponent<T>();
        tween->Restart(duration, delay);
        return *tween;
    }
    // Part of BeginOn: resets everything but the end points.
    void Restart(float duration, float delay);

private:
    struct Entry {
        CallbackId id = 0;
        Callback callback;
        bool oneShot = false;
        bool removed = false;
    };

    // Runs `dt` seconds: first the delay, then the factor. Finishing happens only in Update, so
    // a Play or rewind never runs the finish list from inside the caller.
    void Tick(double dt, bool canFinish);
    void Advance(double dt, bool canFinish);
    void RunFinished();

    double factor_ = 0;
    int sign_ = 1;
    bool started_ = false;
    double delayLeft_ = 0;
    std::int64_t heldFrame_ = -1;
    bool firing_ = false;
    CallbackId nextId_ = 1;
    std::vector<std::shared_ptr<Entry>> onFinished_;
    std::vector<std::shared_ptr<Entry>>* running_ = nullptr;

    static inline UITweener* current_ = nullptr;
};

}  // namespace engine
