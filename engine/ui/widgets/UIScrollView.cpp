/*
 * Scrolls by moving this object's transform and shifting the panel's clip window the opposite way,
 * so the window stays put on the screen. Press and Drag move the content directly and gather the
 * movement, which Update folds into a velocity once a frame. After the release, Update runs either
 * a centring spring, or momentum together with a spring back into bounds. Movement goes through
 * MoveRelative, and ConstrainOffset supplies the correction at the limits. A press, a wheel turn
 * or SetDragAmount first cancels motion under way through StopMoving.
 */
#include "engine/ui/widgets/UIScrollView.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/BoxCollider.h"
#include "engine/ui/widgets/UICenterOnChild.h"
#include "engine/ui/widgets/UIDragScrollView.h"
#include "engine/ui/widgets/UIWrapContent.h"

#include <cmath>

namespace engine {
namespace {

// Below this a spring snaps to its goal and momentum stops (local units, units per second).
constexpr float kSnapDistance = 0.5f;
constexpr float kRestSpeed = 1.0f;
// Share of the view one wheel notch moves: about a row in the game's lists.
constexpr float kWheelShare = 0.25f;

// Share of the remaining way covered in `dt`, independent of frame rate: two half steps cover as
// much as one whole step. Strength 8 at 1/60 second gives about 0.12.
float Fraction(float strength, double dt) { return static_cast<float>(1.0 - std::exp(-static_cast<double>(strength) * dt)); }

// One frame of a critically damped approach to `remaining`; the whole way once it is close.
Vector3 SpringStep(const Vector3& remaining, float strength, double dt) {
    const Vector3 step = remaining * Fraction(strength, dt);
    // Returning `remaining` unchanged lets Update detect arrival by comparing the step with the
    // distance.
    if ((remaining - step).Magnitude() < kSnapDistance) return remaining;
    return step;
}

bool IsZero(const Vector3& v) { return std::fabs(v.x) < 1e-4f && std::fabs(v.y) < 1e-4f; }

}  // namespace

UIPanel* UIScrollView::panel() const { return gameObject().GetComponent<UIPanel>(); }

WidgetBounds UIScrollView::viewRect() const {
    WidgetBounds view;
    UIPanel* p = panel();
    // Without a clipping panel the rectangle stays invalid, which callers take as having no
    // limits.
    if (!p || !p->clips()) return view;
    view.Encapsulate({p->clipOffsetX - p->clipWidth * 0.5f, p->clipOffsetY - p->clipHeight * 0.5f});
    view.Encapsulate({p->clipOffsetX + p->clipWidth * 0.5f, p->clipOffsetY + p->clipHeight * 0.5f});
    return view;
}

WidgetBounds UIScrollView::bounds() const {
    WidgetBounds b = WidgetBounds::OfChildren(transform(), gameObject());
    if (UIWrapContent* wrap = wrap_.get(); wrap && !wrap->isDestroyed()) wrap->StretchBounds(transform(), b);
    return b;
}

Vector3 UIScrollView::Mask(const Vector3& v) const {
    switch (movement) {
        case Movement::Horizontal: return {v.x, 0};
        case Movement::Vertical: return {0, v.y};
        case Movement::Unrestricted: return {v.x, v.y};
    }
    return {};
}

bool UIScrollView::shouldMove() const {
    const WidgetBounds view = viewRect();
    const WidgetBounds content = bounds();
    // With nothing to compare, movement is allowed.
    if (!view.valid || !content.valid) return true;
    const Vector3 c = content.size(), v = view.size();
    const bool horizontal = movement != Movement::Vertical && c.x > v.x + 0.001f;
    const bool vertical = movement != Movement::Horizontal && c.y > v.y + 0.001f;
    return horizontal || vertical;
}

bool UIScrollView::isMoving() const { return centering_ || springBack_ || !IsZero(velocity_); }

// The move that would bring the content back to its limits, or zero when it is within them. An
// endless wrap has no ends and is not corrected.
Vector3 UIScrollView::ConstrainOffset() const {
    const WidgetBounds view = viewRect();
    const WidgetBounds content = bounds();
    if (!view.valid || !content.valid) return {};
    if (wrap_.get() && !wrap_->bounded()) return {};
    const Vector3 pivot = UIWidget::PivotOffset(contentPivot);
    auto axis = [](float cMin, float cMax, float vMin, float vMax, float p) -> float {
        if (cMax - cMin <= vMax - vMin) {
            // Smaller than the view: its pivot edge lines up with the view's.
            return (vMin + (vMax - vMin) * p) - (cMin + (cMax - cMin) * p);
        }
        // With a view from 0 to 100, content from 20 to 300 gives -20, and content from -250 to 50
        // gives 50.
        if (cMin > vMin) return vMin - cMin;
        if (cMax < vMax) return vMax - cMax;
        return 0;
    };
    Vector3 offset{axis(content.min.x, content.max.x, view.min.x, view.max.x, pivot.x),
                   axis(content.min.y, content.max.y, view.min.y, view.max.y, pivot.y)};
    offset = Mask(offset);
    if (std::fabs(offset.x) < 0.001f) offset.x = 0;
    if (std::fabs(offset.y) < 0.001f) offset.y = 0;
    return offset;
}

void UIScrollView::MoveRelative(const Vector3& delta) {
    if (delta.x == 0 && delta.y == 0) return;
    Transform& t = transform();
    // `delta` is in this object's local units, while localPosition is in the parent's. With scale
    // 2, a delta of 10 moves the position by 20 and the clip offset by -10.
    t.localPosition = t.localPosition + Vector3{delta.x, delta.y}.Scale(t.localScale);
    if (UIPanel* p = panel()) {
        p->clipOffsetX -= delta.x;
        p->clipOffsetY -= delta.y;
    }
    if (UIWrapContent* wrap = wrap_.get(); wrap && wrap->isActiveAndEnabled()) wrap->WrapContent();
}

void UIScrollView::MoveAbsolute(const Vector3& worldDelta) { MoveRelative(WorldToLocalVector(transform(), worldDelta)); }

bool UIScrollView::RestrictWithinBounds(bool instant) {
    const Vector3 c = ConstrainOffset();
    if (IsZero(c)) return false;
    if (instant) {
        MoveRelative(c);
        springBack_ = false;
    } else {
        // Only sets the flag; Update does the moving over the next frames.
        springBack_ = true;
    }
    return true;
}

void UIScrollView::StopMoving() {
    velocity_ = {};
    springBack_ = false;
    centering_ = false;
    centerTarget_.reset();
    // The centring callback is dropped without being run.
    centerDone_ = nullptr;
}

void UIScrollView::Press(bool down) {
    if (down) {
        if (!isActiveAndEnabled()) return;
        StopMoving();
        pressed_ = true;
        dragStarted_ = false;
        dragAccum_ = {};
        return;
    }
    // A release without an accepted press does nothing.
    if (!pressed_) return;
    pressed_ = false;
    // Movement since the last frame counts as one more sample; a finger that rested does not.
    if (!IsZero(dragAccum_)) FoldSample(lastDelta_ > 0 ? lastDelta_ : Time::deltaTime());
    const bool dragged = dragStarted_;
    dragStarted_ = false;
    if (dragged && onDragFinished) {
        const auto callback = onDragFinished;
        callback();
    }
    // Centring takes the place of momentum and spring-back, so the rest is skipped.
    UICenterOnChild* center = centerOnChild_.get();
    if (dragged && center && center->isActiveAndEnabled()) {
        velocity_ = {};
        center->Recenter();
        return;
    }
    if (dragEffect == DragEffect::None) velocity_ = {};
    if (restrictWithinPanel) RestrictWithinBounds(dragEffect != DragEffect::MomentumAndSpring);
}

void UIScrollView::Drag(const Vector3& worldDelta) {
    if (!pressed_ || !isActiveAndEnabled()) return;
    // The press remains in force, but no drag starts and no callbacks run.
    if (disableDragIfFits && !shouldMove()) return;
    if (!dragStarted_) {
        dragStarted_ = true;
        if (onDragStarted) {
            const auto callback = onDragStarted;
            callback();
        }
    }
    Vector3 d = Mask(WorldToLocalVector(transform(), worldDelta));
    const bool restrict = restrictWithinPanel && viewRect().valid;
    const Vector3 before = transform().localPosition;
    if (restrict && dragEffect == DragEffect::MomentumAndSpring) {
        // Pulling the content further out of the view only goes half as far.
        const Vector3 c = ConstrainOffset();
        // The correction points back into the view, so opposite signs mean pulling outwards. With
        // c.x at -20, a drag of 10 becomes 5.
        if (c.x != 0 && d.x * c.x < 0) d.x *= 0.5f;
        if (c.y != 0 && d.y * c.y < 0) d.y *= 0.5f;
        MoveRelative(d);
    } else {
        MoveRelative(d);
        if (restrict) MoveRelative(ConstrainOffset());
    }
    // Velocity is built from the distance really moved, after halving and clamping, so a drag held
    // at the edge leaves no momentum. Dividing by the scale undoes MoveRelative's scaling; a zero
    // scale counts as no movement.
    const Vector3 moved = transform().localPosition - before;
    const Vector3 s = transform().localScale;
    dragAccum_ = dragAccum_ + Vector3{s.x != 0 ? moved.x / s.x : 0, s.y != 0 ? moved.y / s.y : 0};
}

bool UIScrollView::Scroll(const Vector3& notches) {
    if (!isActiveAndEnabled() || pressed_) return false;
    if (!shouldMove() || !Draggable()) return false;
    const WidgetBounds view = viewRect();
    const Vector3 size = view.valid ? view.size() : Vector3{400, 400};
    Vector3 d;
    switch (movement) {
        // In a view 800 high, notches.y of -1 gives 200, which moves the content up.
        case Movement::Vertical: d.y = -notches.y * size.y * kWheelShare; break;
        case Movement::Horizontal: {
            // A plain wheel moves a row sideways too: away from the player is towards its start.
            const float along = notches.x != 0 ? notches.x : -notches.y;
            d.x = -along * size.x * kWheelShare;
            break;
        }
        case Movement::Unrestricted:
            d = {-notches.x * size.x * kWheelShare, -notches.y * size.y * kWheelShare};
            break;
    }
    // Otherwise leftover momentum or a spring would carry on from the new place.
    StopMoving();
    MoveRelative(d);
    // The wheel stops at the ends; there is no finger to stretch the content past them.
    if (restrictWithinPanel && view.valid) MoveRelative(ConstrainOffset());
    if (UICenterOnChild* center = centerOnChild_.get(); center && center->isActiveAndEnabled()) center->Recenter();
    return true;
}

bool UIScrollView::Draggable() const {
    if (gameObject().GetComponent<BoxCollider>()) return true;
    return gameObject().GetComponentInChildren<UIDragScrollView>() != nullptr;
}

void UIScrollView::FoldSample(double dt) {
    // The gathered movement is kept for the next sample.
    if (dt <= 0) return;
    const Vector3 sample = dragAccum_ * static_cast<float>(1.0 / dt);
    // Averages the old velocity with the new sample: 10 units in 0.02 seconds is 500, so from rest
    // it becomes 250, and a still frame then halves it to 125. A finger that rests before letting
    // go thus loses its momentum.
    velocity_ = dragEffect == DragEffect::None ? Vector3{} : velocity_ * 0.5f + sample * 0.5f;
    dragAccum_ = {};
}

// Only records the goal; Update moves there, and not while the view is pressed. A callback from an
// earlier centring is replaced without being run.
void UIScrollView::CenterOn(GameObject& target, float strength, std::function<void()> onFinished) {
    velocity_ = {};
    springBack_ = false;
    centerTarget_ = &target;
    centerStrength_ = strength;
    centerDone_ = std::move(onFinished);
    centering_ = true;
}

void UIScrollView::SetDragAmount(float x, float y) {
    const WidgetBounds view = viewRect();
    const WidgetBounds content = bounds();
    if (!view.valid || !content.valid) return;
    StopMoving();
    const Vector3 pivot = UIWidget::PivotOffset(contentPivot);
    const Vector3 c = content.size(), v = view.size();
    Vector3 d;
    if (c.x > v.x) {
        // Content from 0 to 300 in a view from 0 to 100 with x 0.5 moves by -100, half of the 200
        // that overhang. An axis that fits ignores the amount and lines up by pivot.
        d.x = view.min.x - (content.min.x + (c.x - v.x) * x);
    } else {
        d.x = (view.min.x + v.x * pivot.x) - (content.min.x + c.x * pivot.x);
    }
    if (c.y > v.y) {
        // Measured from the top edge: y 0 shows the top, y 1 the bottom.
        d.y = view.max.y - (content.max.y - (c.y - v.y) * y);
    } else {
        d.y = (view.min.y + v.y * pivot.y) - (content.min.y + c.y * pivot.y);
    }
    MoveRelative(Mask(d));
}

void UIScrollView::ResetPosition() {
    const Vector3 pivot = UIWidget::PivotOffset(contentPivot);
    // Pivot fractions count up from the bottom, drag amounts down from the top, hence the flip.
    SetDragAmount(pivot.x, 1 - pivot.y);
}

void UIScrollView::NotifyStopped(bool wasMoving) {
    if (wasMoving && !isMoving() && !pressed_ && onStoppedMoving) {
        const auto callback = onStoppedMoving;
        callback();
    }
}

void UIScrollView::Update() {
    const double dt = Time::deltaTime();
    // While game time stands still, nothing moves and the velocity is kept.
    if (dt <= 0) return;
    if (pressed_) {
        FoldSample(dt);
        lastDelta_ = dt;
        return;
    }
    // Taken before the step, so that NotifyStopped can tell that the motion ended in this very
    // frame.
    const bool wasMoving = isMoving();
    if (centering_) {
        GameObject* target = centerTarget_.get();
        if (!target) {
            StopMoving();
        } else {
            const WidgetBounds view = viewRect();
            // Brought into the same local space as the view rectangle.
            const Vector3 at = WorldToLocalPoint(transform(), target->transform().position());
            const Vector3 remaining = Mask(view.center() - at);
            const Vector3 step = SpringStep(remaining, centerStrength_, dt);
            MoveRelative(step);
            if (step == remaining) {
                // Taken out first because StopMoving clears it. Running it last lets the callback
                // start a new centring that is not wiped.
                auto done = std::move(centerDone_);
                StopMoving();
                if (done) done();
            }
        }
        NotifyStopped(wasMoving);
        return;
    }
    if (!IsZero(velocity_)) {
        MoveRelative(Mask(velocity_ * static_cast<float>(dt)));
        velocity_ = velocity_ * static_cast<float>(std::exp(-static_cast<double>(dampenStrength) * dt));
        if (velocity_.Magnitude() < kRestSpeed) velocity_ = {};
        // Has the limits checked on each coasting frame, not just at the end.
        if (restrictWithinPanel) springBack_ = true;
    }
    if (springBack_) {
        const Vector3 c = ConstrainOffset();
        if (IsZero(c)) {
            springBack_ = false;
        } else {
            // Out of the view: momentum that pushes further out stops at once.
            if (c.x != 0 && velocity_.x * c.x < 0) velocity_.x = 0;
            if (c.y != 0 && velocity_.y * c.y < 0) velocity_.y = 0;
            const Vector3 step = dragEffect == DragEffect::MomentumAndSpring ? SpringStep(c, springStrength, dt) : c;
            MoveRelative(step);
            // Stays set while momentum remains, since that could still carry the content out.
            if (step == c && IsZero(velocity_)) springBack_ = false;
        }
    }
    NotifyStopped(wasMoving);
}

}  // namespace engine
