/*
 * Picks the child nearest the middle of a scroll view and has the view spring to it. The view is
 * found by walking up from this object, then cached, and is given a pointer back to this
 * component. Recenter passes its choice to CenterOn, which also accepts a target directly.
 */
#include "engine/ui/widgets/UICenterOnChild.h"

#include "engine/core/GameObject.h"
#include "engine/ui/widgets/UIScrollView.h"
#include "engine/ui/widgets/WidgetBounds.h"

#include <limits>

namespace engine {

UIScrollView* UICenterOnChild::scrollView() {
    if (UIScrollView* sv = scrollView_.get()) return sv;
    for (GameObject* o = &gameObject(); o; o = o->parent()) {
        if (auto* sv = o->GetComponent<UIScrollView>()) {
            scrollView_ = sv;
            sv->centerOnChild_ = this;
            return sv;
        }
    }
    return nullptr;
}

void UICenterOnChild::Start() { Recenter(); }

void UICenterOnChild::Recenter() {
    UIScrollView* sv = scrollView();
    if (!sv) return;
    const WidgetBounds view = sv->viewRect();
    if (!view.valid) return;
    const Vector3 center = view.center();
    // Offsets along an axis the view does not scroll are ignored.
    const bool useX = sv->movement != UIScrollView::Movement::Vertical;
    const bool useY = sv->movement != UIScrollView::Movement::Horizontal;
    GameObject* best = nullptr;
    float bestDistance = std::numeric_limits<float>::max();
    for (const auto& child : gameObject().children()) {
        if (child->isDestroyed() || !child->activeSelf()) continue;
        const Vector3 at = WorldToLocalPoint(sv->transform(), child->transform().position());
        const float dx = useX ? at.x - center.x : 0, dy = useY ? at.y - center.y : 0;
        // Squared distance is enough for comparing: offsets 30 and 40 give 2500. On a tie the
        // earlier child wins.
        const float distance = dx * dx + dy * dy;
        if (distance < bestDistance) {
            bestDistance = distance;
            best = child.get();
        }
    }
    if (best) CenterOn(*best);
}

void UICenterOnChild::CenterOn(GameObject& target) {
    UIScrollView* sv = scrollView();
    if (!sv) return;
    centered_ = &target;
    // The spring may arrive after this component is gone, so the callback holds only a weak
    // reference.
    WeakRef<UICenterOnChild> self(this);
    sv->CenterOn(target, springStrength, [self] {
        UICenterOnChild* me = self.get();
        if (me && me->onFinished) {
            const auto callback = me->onFinished;
            callback();
        }
    });
    if (onCenter) {
        const auto callback = onCenter;
        callback(target);
    }
}

}  // namespace engine
