#pragma once
// A scrolling list: sits on an object with a clipping UIPanel and moves that object while the
// player drags, shifting the clip rectangle the other way so that the visible window stays put
// and the content slides through it. After a release the content keeps its momentum, which
// decays, and springs back so that it covers the view (or, when it is smaller than the view,
// lines up with the view's edge given by contentPivot).
//
// Drags reach it through UIDragScrollView on the rows (or a collider on this object).
#include "engine/core/Component.h"
#include "engine/core/Lifetime.h"
#include "engine/core/Vector3.h"
#include "engine/ui/UIEventSystem.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIWidget.h"
#include "engine/ui/widgets/WidgetBounds.h"

#include <functional>

namespace engine {

class UIWrapContent;
class UICenterOnChild;

class UIScrollView : public Component, public IPointerHandler {
public:
    enum class Movement { Horizontal, Vertical, Unrestricted };
    enum class DragEffect { None, Momentum, MomentumAndSpring };

    Movement movement = Movement::Vertical;
    DragEffect dragEffect = DragEffect::MomentumAndSpring;
    bool restrictWithinPanel = true;
    // Ignore drags while the content fits inside the view.
    bool disableDragIfFits = false;
    // Which edge of a small content lines up with the view, and where ResetPosition starts.
    Pivot contentPivot = Pivot::TopLeft;
    // Momentum decay per second (velocity falls by e^-strength each second).
    float dampenStrength = 9;
    // How fast the content springs back within the view (per second).
    float springStrength = 13;
    std::function<void()> onDragStarted;
    std::function<void()> onDragFinished;
    // Momentum and springs have come to rest.
    std::function<void()> onStoppedMoving;

    UIPanel* panel() const;
    // The clip rectangle in this object's local units; none (invalid) without clipping.
    WidgetBounds viewRect() const;
    // The content (every widget under this object) in local units, stretched over the whole
    // index range of a wrap container.
    WidgetBounds bounds() const;
    // Content velocity in local units per second.
    Vector3 velocity() const { return velocity_; }
    bool isPressed() const { return pressed_; }
    bool isDragging() const { return dragStarted_; }
    // Momentum, a spring or centring is running.
    bool isMoving() const;
    // Whether the content is larger than the view along a movement axis.
    bool shouldMove() const;

    // Pointer input (called by UIDragScrollView).
    void Press(bool pressed);
    // A pointer delta in UI (world) units.
    void Drag(const Vector3& worldDelta);

    // One turn of the mouse wheel (see IPointerHandler::OnScroll): each notch moves the content a
    // quarter of the view, stopping at its ends. False when the content has nowhere to go, or
    // when the player cannot drag this view either (a reel the game moves by itself).
    bool Scroll(const Vector3& notches);

    // Moves the content by `delta` (local units) against the fixed view.
    void MoveRelative(const Vector3& delta);
    // Moves the content by a world delta.
    void MoveAbsolute(const Vector3& worldDelta);
    // The move that brings the content back within the view (zero when it is within).
    Vector3 ConstrainOffset() const;
    // Brings the content within the view, at once or with the spring; false if it was within.
    bool RestrictWithinBounds(bool instant);
    // Places the view over the content: 0 = left / top edge, 1 = right / bottom edge.
    void SetDragAmount(float x, float y);
    // Back to the content's start (its contentPivot edge).
    void ResetPosition();
    // Springs the content so that `target` sits at the centre of the view.
    void CenterOn(GameObject& target, float strength, std::function<void()> onFinished = nullptr);
    // Stops momentum, springs and centring.
    void StopMoving();

    void OnPress(bool down) override { Press(down); }
    void OnDrag(const Vector3& delta) override { Drag(delta); }
    bool OnScroll(const Vector3& notches) override { return Scroll(notches); }

protected:
    void Update() override;

private:
    friend class UIWrapContent;
    friend class UICenterOnChild;

    Vector3 Mask(const Vector3& v) const;
    // A collider here or a row that drags this view: the player may move it.
    bool Draggable() const;
    void FoldSample(double dt);
    void NotifyStopped(bool wasMoving);

    WeakRef<UIWrapContent> wrap_;
    WeakRef<UICenterOnChild> centerOnChild_;
    WeakRef<GameObject> centerTarget_;
    std::function<void()> centerDone_;
    float centerStrength_ = 8;
    bool centering_ = false;
    bool pressed_ = false;
    bool dragStarted_ = false;
    bool springBack_ = false;
    Vector3 velocity_;
    Vector3 dragAccum_;
    double lastDelta_ = 0;
};

}  // namespace engine
