#pragma once
// Put on a row (or any collider inside a scroll view): pressing and dragging it drags the scroll
// view, and the mouse wheel over it scrolls it. A tap stays a tap, so a button row still clicks.
#include "engine/core/Component.h"
#include "engine/core/Lifetime.h"
#include "engine/ui/UIEventSystem.h"

namespace engine {

class UIScrollView;

class UIDragScrollView : public Component, public IPointerHandler {
public:
    // The scroll view to drag; none: the nearest one above this object.
    WeakRef<UIScrollView> scrollView;

    // The scroll view this drags (found once and remembered).
    UIScrollView* target();

    void OnPress(bool down) override;
    void OnDrag(const Vector3& delta) override;
    bool OnScroll(const Vector3& notches) override;
};

}  // namespace engine
