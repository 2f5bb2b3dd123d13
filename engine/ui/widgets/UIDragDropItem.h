#pragma once
// An object the player picks up and drops: pressing and dragging it moves it with the pointer;
// on release it hears which object lies under the pointer (the topmost collider other than the
// dragged object itself), so that a subclass can decide what the drop means. The base leaves
// the object where it was dropped, back under its own parent; SnapBack() returns it.
//
// Subclasses extend the protected hooks and call the base version first. A UIDragScrollView on
// the same object is paused while the item is dragged, so a restricted item in a list scrolls
// the list when it is not picked up.
#include "engine/core/Component.h"
#include "engine/core/Lifetime.h"
#include "engine/core/Vector3.h"
#include "engine/ui/UIEventSystem.h"

namespace engine {

class UIDragDropItem : public Component, public IPointerHandler {
public:
    enum class Restriction { None, Horizontal, Vertical, PressAndHold };

    // A drag must start mostly along this axis, or after holding the press.
    Restriction restriction = Restriction::None;
    // Seconds of game time the press must be held for Restriction::PressAndHold.
    float pressAndHoldDelay = 1;
    // Cloning the object for the drag is not supported; the original is always dragged.
    bool cloneOnDrag = false;
    // Off: the item ignores the pointer.
    bool interactable = true;
    // While dragging the object hangs under this one (drawn above the rest), if set.
    WeakRef<GameObject> dragRoot;

    bool isDragging() const { return dragging_; }
    // Where the object was when the drag began (its parent and local position then).
    GameObject* startParent() const { return startParent_.get(); }
    Vector3 startLocalPosition() const { return startLocal_; }
    Vector3 startWorldPosition() const { return startWorld_; }
    // Puts the object back where the last drag began, at once.
    void SnapBack();

    void OnPress(bool down) override;
    void OnDragStart() override;
    void OnDrag(const Vector3& delta) override;
    void OnDragEnd() override;
    bool TakesFocus() const override { return interactable; }

protected:
    // The drag begins (the object has already been lifted to the drag root).
    virtual void OnDragDropStart();
    // The pointer moved by `delta` UI units; the base moves the object by as much.
    virtual void OnDragDropMove(const Vector3& delta);
    // The drag ended over `surface` (none: over nothing); the base puts the object back under its
    // own parent where it was dropped.
    virtual void OnDragDropRelease(GameObject* surface);

    void OnDestroy() override;

private:
    bool MayStart() const;
    void Restore();

    bool pressed_ = false;
    bool dragging_ = false;
    double pressTime_ = 0;
    Vector3 pressPosition_;
    WeakRef<GameObject> startParent_;
    Vector3 startLocal_;
    Vector3 startWorld_;
    bool lifted_ = false;
    WeakRef<Component> pausedScroll_;
};

}  // namespace engine
