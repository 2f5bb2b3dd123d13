/*
 * Steps a raw factor between 0 and 1 over time, shapes it with an easing method and a curve, and
 * passes the result to the subclass through OnUpdate. Each frame Update hands its time step to
 * Tick, which spends the delay first and gives the rest to Advance; that moves the factor, wraps
 * or folds it by style, and samples it. A Once tween at its end disables itself before its finish
 * list runs, so callbacks may replay, clear or destroy it.
 */
#include "engine/ui/tween/UITweener.h"

#include "engine/core/Time.h"
#include "engine/ui/tween/Motion.h"
#include "engine/ui/tween/RealTime.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {
namespace {

// Four parabolas with the same steepness, each shifted to its own low point and meeting the next
// at height 1. At x = 0.5 the second applies: x becomes about -0.045, giving 0.0156 + 0.75 =
// 0.766.
float BounceOut(float x) {
    constexpr float k = 7.5625f, d = 2.75f;
    if (x < 1 / d) return k * x * x;
    if (x < 2 / d) {
        x -= 1.5f / d;
        return k * x * x + 0.75f;
    }
    if (x < 2.5f / d) {
        x -= 2.25f / d;
        return k * x * x + 0.9375f;
    }
    x -= 2.625f / d;
    return k * x * x + 0.984375f;
}

}  // namespace

// Both ends are returned exactly, so rounding in the sines can't leave a tween short of its end
// point. At f = 0.5 EaseIn gives about 0.293 and EaseOut about 0.707; BounceIn is BounceOut
// mirrored in time and value.
float UITweener::Ease(Method m, float f) {
    if (f <= 0) return 0;
    if (f >= 1) return 1;
    constexpr float pi = std::numbers::pi_v<float>;
    switch (m) {
        case Method::Linear: return f;
        case Method::EaseIn: return 1 - std::sin(0.5f * pi * (1 - f));
        case Method::EaseOut: return std::sin(0.5f * pi * f);
        case Method::EaseInOut: return f - std::sin(2 * pi * f) / (2 * pi);
        case Method::BounceIn: return 1 - BounceOut(1 - f);
        case Method::BounceOut: return BounceOut(f);
    }
    return f;
}

void UITweener::Awake() { heldFrame_ = Time::frameCount(); }

void UITweener::Update() {
    double dt = RealTime::FrameDelta(ignoreTimeScale);
    if (Time::frameCount() == heldFrame_) dt = 0;
    Tick(dt, true);
}

void UITweener::SetTweenFactor(float factor) { factor_ = std::clamp(factor, 0.0f, 1.0f); }

float UITweener::amountPerDelta() const {
    const float rate = duration > 0 ? 1.0f / duration : 1000.0f;
    return sign_ > 0 ? rate : -rate;
}

// A disabled tween waits out its delay again, while an enabled one keeps what is left of it. The
// zero-length Tick shows the current value at once if no delay is pending.
void UITweener::Play(bool forward) {
    sign_ = forward ? 1 : -1;
    if (!enabled) {
        started_ = false;
        enabled = true;
    }
    heldFrame_ = Time::frameCount();
    Tick(0, false);
}

// At factor 0 this goes forward whatever the direction was; at 0.4 while running forward it
// reverses.
void UITweener::Toggle() { Play(factor_ > 0 ? sign_ < 0 : true); }

// Samples at once, so the object shows the start value during the delay. It doesn't enable a
// disabled tween.
void UITweener::ResetToBeginning() {
    started_ = false;
    factor_ = sign_ > 0 ? 0 : 1;
    heldFrame_ = Time::frameCount();
    Sample(static_cast<float>(factor_), false);
}

void UITweener::Finish() {
    started_ = true;
    delayLeft_ = 0;
    factor_ = sign_ > 0 ? 1 : 0;
    Sample(static_cast<float>(factor_), true);
    enabled = false;
    RunFinished();
}

// Leaves the end points and ignoreTimeScale as they were and samples nothing, so a caller can
// still set the end points before the first value is applied.
void UITweener::Restart(float newDuration, float newDelay) {
    duration = newDuration;
    delay = newDelay;
    style = Style::Once;
    method = Method::Linear;
    animationCurve = AnimationCurve::Linear();
    ClearOnFinished();
    started_ = false;
    factor_ = 0;
    sign_ = 1;
    enabled = true;
    heldFrame_ = Time::frameCount();
}

void UITweener::Sample(float factor, bool isFinished) {
    if (moves() && Motion::reduced()) {
        // Straight from start to end: no easing, and a curve may not overshoot its end points
        // (a punch whose ends are both 0 stays at rest).
        float v = std::clamp(factor, 0.0f, 1.0f);
        if (!animationCurve.empty()) {
            const float a = animationCurve.Evaluate(0), b = animationCurve.Evaluate(1);
            v = std::clamp(animationCurve.Evaluate(v), std::min(a, b), std::max(a, b));
        }
        OnUpdate(v, isFinished);
        return;
    }
    float v = Ease(method, std::clamp(factor, 0.0f, 1.0f));
    if (!animationCurve.empty()) v = animationCurve.Evaluate(v);
    OnUpdate(v, isFinished);
}

void UITweener::Tick(double dt, bool canFinish) {
    if (!started_) {
        started_ = true;
        delayLeft_ = delay > 0 ? delay : 0;
    }
    if (delayLeft_ > 0) {
        // Time beyond the delay isn't lost: with 0.05 s left and a step of 0.08 s, 0.03 s moves
        // the factor.
        const double used = std::min(delayLeft_, dt);
        delayLeft_ -= used;
        dt -= used;
        if (delayLeft_ > 0) return;  // still waiting: the object keeps whatever value it has
    }
    Advance(dt, canFinish);
}

void UITweener::Advance(double dt, bool canFinish) {
    const bool calm = moves() && Motion::reduced();
    if (calm && style != Style::Once) {
        // A pulse or a sway: rest where it starts.
        factor_ = 0;
        Sample(0, false);
        return;
    }
    const double length = calm ? std::min<double>(duration, Motion::kQuickSeconds) : duration;
    if (length <= 0) {
        factor_ = sign_ > 0 ? 1 : 0;
        if (style == Style::PingPong && dt > 0) sign_ = -sign_;
    } else {
        factor_ += sign_ * dt / length;
    }
    if (style == Style::Loop && (factor_ > 1 || factor_ < 0)) {
        // Keeps the overshoot so the loop's pace stays even: 1.25 becomes 0.25, and in reverse
        // -0.25 becomes 0.75.
        factor_ -= std::floor(factor_);
    } else if (style == Style::PingPong && (factor_ > 1 || factor_ < 0)) {
        // A triangle wave of period 2: fold the raw position back into 0..1 and work out which
        // way it is heading now, however many ends it bounced off during this step.
        double f = std::fmod(factor_, 2.0);
        if (f < 0) f += 2;
        // Going forward, 1.3 folds to 0.7 heading back; in reverse, -0.2 becomes 1.8 and folds to
        // 0.2 heading forward.
        const int heading = f == 0 ? 1 : f == 1 ? -1 : (f < 1 ? sign_ : -sign_);
        factor_ = f <= 1 ? f : 2 - f;
        sign_ = heading;
    }
    const bool atEnd = sign_ > 0 ? factor_ >= 1 : factor_ <= 0;
    if (style == Style::Once && atEnd && canFinish) {
        factor_ = std::clamp(factor_, 0.0, 1.0);
        Sample(static_cast<float>(factor_), true);
        // Must come before the finish list, or a callback that plays the tween again would have it
        // switched off afterwards.
        enabled = false;
        RunFinished();
        return;
    }
    Sample(static_cast<float>(factor_), false);
}

UITweener::CallbackId UITweener::AddOnFinished(Callback callback, bool oneShot) {
    auto entry = std::make_shared<Entry>();
    entry->id = nextId_++;
    entry->callback = std::move(callback);
    entry->oneShot = oneShot;
    onFinished_.push_back(entry);
    return entry->id;
}

void UITweener::RemoveOnFinished(CallbackId id) {
    for (auto& e : onFinished_) {
        if (e->id == id) e->removed = true;
    }
    // One-shot entries have already left onFinished_ while the list runs, so they can only be
    // reached through the running batch.
    if (running_) {
        for (auto& e : *running_) {
            if (e->id == id) e->removed = true;
        }
    }
    std::erase_if(onFinished_, [](const auto& e) { return e->removed; });
}

UITweener::CallbackId UITweener::SetOnFinished(Callback callback) {
    ClearOnFinished();
    return AddOnFinished(std::move(callback));
}

void UITweener::ClearOnFinished() {
    for (auto& e : onFinished_) e->removed = true;
    if (running_) {
        for (auto& e : *running_) e->removed = true;
    }
    onFinished_.clear();
}

void UITweener::RunFinished() {
    if (firing_) return;  // a callback finished this tween again: the list is already running
    firing_ = true;
    WeakRef<UITweener> self(this);
    // The batch shares its entries with onFinished_, so a removal made by a callback is seen here,
    // while callbacks added meanwhile wait for the next finish.
    std::vector<std::shared_ptr<Entry>> batch = onFinished_;
    std::erase_if(onFinished_, [](const auto& e) { return e->oneShot; });
    running_ = &batch;
    UITweener* outer = current_;
    current_ = this;
    auto done = [&] {
        current_ = outer;
        // Members may be touched only if the tween outlived its callbacks; current_ is static and
        // is restored either way, which keeps nested finishes of other tweens correct.
        if (self) {
            running_ = nullptr;
            firing_ = false;
        }
    };
    try {
        for (auto& e : batch) {
            if (e->removed) continue;
            if (e->oneShot) e->removed = true;
            Callback callback = e->callback;  // the callback may replace the list it came from
            if (callback) callback();
            if (!self) break;  // the scene was torn down under us
        }
    } catch (...) {
        done();
        throw;
    }
    done();
}

}  // namespace engine
