/*
 * Keeps the shared list of widgets and computes what drawing needs from each: its corners in the
 * world and its combined alpha. Both are derived on each call from the transform, the pivot and
 * the nearest panel, so no cached value can go stale.
 */
#include "engine/ui/UIWidget.h"

#include "engine/core/GameObject.h"
#include "engine/ui/UIPanel.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {
namespace {
std::vector<UIWidget*>& Registry() {
    static std::vector<UIWidget*> widgets;
    return widgets;
}
}  // namespace

const std::vector<UIWidget*>& UIWidget::All() { return Registry(); }
void UIWidget::Awake() { Registry().push_back(this); }
void UIWidget::OnDestroy() { std::erase(Registry(), this); }

Vector3 UIWidget::PivotOffset(Pivot p) {
    switch (p) {
        case Pivot::TopLeft: return {0, 1};
        case Pivot::Top: return {0.5f, 1};
        case Pivot::TopRight: return {1, 1};
        case Pivot::Left: return {0, 0.5f};
        case Pivot::Center: return {0.5f, 0.5f};
        case Pivot::Right: return {1, 0.5f};
        case Pivot::BottomLeft: return {0, 0};
        case Pivot::Bottom: return {0.5f, 0};
        case Pivot::BottomRight: return {1, 0};
    }
    return {0.5f, 0.5f};
}

std::array<Vector3, 4> UIWidget::WorldCorners() const {
    const Vector3 off = PivotOffset(pivot);
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    // The pivot sits at local (0,0): a 100 x 50 widget with a TopRight pivot runs from (-100,-50)
    // to (0,0).
    const float x0 = -off.x * w, y0 = -off.y * h, x1 = x0 + w, y1 = y0 + h;
    const Vector3 origin = transform().position();
    const Vector3 scale = transform().lossyScale();
    const float rot = transform().worldRotationZ() * std::numbers::pi_v<float> / 180.0f;
    const float c = std::cos(rot), s = std::sin(rot);
    auto map = [&](float x, float y) {
        // Scale comes before rotation, so the widget stretches along its own axes and then turns
        // about its pivot.
        x *= scale.x;
        y *= scale.y;
        return Vector3{origin.x + x * c - y * s, origin.y + x * s + y * c, origin.z};
    };
    return {map(x0, y0), map(x0, y1), map(x1, y1), map(x1, y0)};
}

UIPanel* UIWidget::panel() const { return UIPanel::Find(gameObject()); }

float UIWidget::FinalAlpha() const {
    UIPanel* p = panel();
    // A widget with no panel above it counts as having panel alpha 1.
    return alpha * color.a * (p ? p->FinalAlpha() : 1.0f);
}

}  // namespace engine
