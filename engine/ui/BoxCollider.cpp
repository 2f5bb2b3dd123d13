/*
 * Keeps a list of the colliders that are awake and works out their rectangles. Awake adds a
 * collider and OnDestroy removes it; the list holds plain pointers and owns nothing, so that
 * pairing keeps it free of dangling entries.
 */
#include "engine/ui/BoxCollider.h"

#include "engine/core/GameObject.h"
#include "engine/ui/UIWidget.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {
std::vector<BoxCollider*>& Registry() {
    static std::vector<BoxCollider*> colliders;
    return colliders;
}
}  // namespace

const std::vector<BoxCollider*>& BoxCollider::All() { return Registry(); }
void BoxCollider::Awake() {
    Registry().push_back(this);
    if (fitWidget) FitToWidget();
}

void BoxCollider::Start() {
    // Picks up a widget size or pivot that changed after Awake.
    if (fitWidget) FitToWidget();
}
void BoxCollider::OnDestroy() { std::erase(Registry(), this); }

UIRect BoxCollider::WorldRect() const {
    const Vector3 origin = transform().position();
    const Vector3 scale = transform().lossyScale();
    const float cx = origin.x + center.x * scale.x, cy = origin.y + center.y * scale.y;
    // The absolute value keeps min below max on a mirrored object: size 50 at scale -2 still gives
    // a half width of 50.
    const float hw = std::fabs(size.x * scale.x) * 0.5f, hh = std::fabs(size.y * scale.y) * 0.5f;
    return {cx - hw, cy - hh, cx + hw, cy + hh};
}

void BoxCollider::FitToWidget() {
    if (auto* w = gameObject().GetComponent<UIWidget>()) {
        size = {static_cast<float>(w->width), static_cast<float>(w->height), 0};
        const Vector3 off = UIWidget::PivotOffset(w->pivot);
        // Moves the centre from the pivot to the middle of the widget: with a pivot offset of 0
        // and a width of 100, center.x is 50.
        center = {(0.5f - off.x) * static_cast<float>(w->width), (0.5f - off.y) * static_cast<float>(w->height), 0};
    }
}

}  // namespace engine
