/*
 * Moves an object with the pointer from a permitted drag start until release, remembering where it
 * came from. OnPress records time and position, and MayStart checks them against the restriction
 * before anything moves. A started drag may lift the object under another parent and pause its
 * scrolling, both of which are undone at the end by the base behaviour.
 */
#include "engine/ui/widgets/UIDragDropItem.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/widgets/UIDragScrollView.h"

#include <cmath>

namespace engine {
namespace {
// Re-parents keeping the world position, so that the object does not jump on screen.
void Reparent(GameObject& object, GameObject* parent) {
    if (object.parent() == parent) return;
    const Vector3 world = object.transform().position();
    object.SetParent(parent);
    object.transform().SetPosition(world);
}
}  // namespace

void UIDragDropItem::OnPress(bool down) {
    if (!down) {
        pressed_ = false;
        return;
    }
    if (!interactable || !isActiveAndEnabled()) return;
    pressed_ = true;
    pressTime_ = Time::time();
    pressPosition_ = UIEventSystem::pointerPosition();
}

bool UIDragDropItem::MayStart() const {
    if (!pressed_ || !interactable || !isActiveAndEnabled()) return false;
    const Vector3 moved = UIEventSystem::pointerPosition() - pressPosition_;
    switch (restriction) {
        case Restriction::None: return true;
        // A move of (12, 5) starts a horizontal drag but not a vertical one; equal amounts satisfy
        // both.
        case Restriction::Horizontal: return std::fabs(moved.x) >= std::fabs(moved.y);
        case Restriction::Vertical: return std::fabs(moved.y) >= std::fabs(moved.x);
        case Restriction::PressAndHold: return Time::time() - pressTime_ >= pressAndHoldDelay;
    }
    return true;
}

void UIDragDropItem::OnDragStart() {
    if (dragging_ || !MayStart()) return;
    if (cloneOnDrag) {
        static bool warned = false;
        if (!warned) Log::Warning("UIDragDropItem: cloneOnDrag is not supported; dragging the original");
        warned = true;
    }
    dragging_ = true;
    GameObject& self = gameObject();
    // Read before re-parenting, which changes both the parent and the local position.
    startParent_ = self.parent();
    startLocal_ = self.transform().localPosition;
    startWorld_ = self.transform().position();
    lifted_ = false;
    if (GameObject* root = dragRoot.get(); root && root != self.parent()) {
        Reparent(self, root);
        lifted_ = true;
    }
    // Only a component that was enabled is paused, so one already switched off stays off after the
    // drag.
    if (auto* scroll = self.GetComponent<UIDragScrollView>(); scroll && scroll->enabled) {
        scroll->enabled = false;
        pausedScroll_ = scroll;
    }
    OnDragDropStart();
}

void UIDragDropItem::OnDrag(const Vector3& delta) {
    if (!dragging_) return;
    OnDragDropMove(delta);
}

void UIDragDropItem::OnDragEnd() {
    if (!dragging_) return;
    // Cleared before the release hook, which therefore sees isDragging() as false.
    dragging_ = false;
    pressed_ = false;
    if (Component* scroll = pausedScroll_.get()) scroll->enabled = true;
    pausedScroll_.reset();
    OnDragDropRelease(UIEventSystem::hoveredObject());
}

void UIDragDropItem::OnDragDropStart() {}

void UIDragDropItem::OnDragDropMove(const Vector3& delta) {
    Transform& t = transform();
    t.SetPosition(t.position() + Vector3{delta.x, delta.y});
}

void UIDragDropItem::OnDragDropRelease(GameObject* /*surface*/) { Restore(); }

void UIDragDropItem::Restore() {
    // Without a lift the parent was not changed by the drag, so there is nothing to put back.
    if (!lifted_) return;
    lifted_ = false;
    Reparent(gameObject(), startParent_.get());
}

void UIDragDropItem::SnapBack() {
    // The saved position is relative to the original parent, so the object must return there
    // first.
    Restore();
    transform().localPosition = startLocal_;
}

void UIDragDropItem::OnDestroy() { dragging_ = false; }

}  // namespace engine
