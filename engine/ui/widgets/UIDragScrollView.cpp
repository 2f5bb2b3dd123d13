/*
 * Passes presses, drags and wheel notches from a collider on to the scroll view it belongs to,
 * which does all the moving.
 */
#include "engine/ui/widgets/UIDragScrollView.h"

#include "engine/core/GameObject.h"
#include "engine/ui/widgets/UIScrollView.h"

namespace engine {

UIScrollView* UIDragScrollView::target() {
    if (UIScrollView* sv = scrollView.get()) return sv;
    // Rows are often re-parented from a pool, so look again each time until one is found.
    for (GameObject* o = gameObject().parent(); o; o = o->parent()) {
        if (auto* sv = o->GetComponent<UIScrollView>()) {
            scrollView = sv;
            return sv;
        }
    }
    return nullptr;
}

void UIDragScrollView::OnPress(bool down) {
    // Only a new press is refused while inactive. A release still goes through, or the scroll view
    // would stay pressed and neither coast, spring back nor take the wheel.
    if (!isActiveAndEnabled() && down) return;
    if (UIScrollView* sv = target()) sv->Press(down);
}

void UIDragScrollView::OnDrag(const Vector3& delta) {
    if (!isActiveAndEnabled()) return;
    if (UIScrollView* sv = target()) sv->Drag(delta);
}

bool UIDragScrollView::OnScroll(const Vector3& notches) {
    if (!isActiveAndEnabled()) return false;
    UIScrollView* sv = target();
    return sv && sv->Scroll(notches);
}

}  // namespace engine
