/*
 * Works out a widget's size from a container's size and writes it back in whole units. Awake
 * records the shape for the ratio styles, Start applies the stretch, and Update repeats it unless
 * runOnlyOnce is set. Apply compares widget and container in world units, then divides by the
 * widget's own scale.
 */
#include "engine/ui/anim/UIStretch.h"

#include "engine/core/GameObject.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UIWidget.h"

#include <algorithm>
#include <cmath>

namespace engine {

void UIStretch::Awake() {
    // Read ahead of the Apply in Start, which overwrites the widget's size. If either side is
    // unset, both are replaced.
    if (initialSize.x <= 0 || initialSize.y <= 0) {
        if (auto* w = gameObject().GetComponent<UIWidget>()) initialSize = {static_cast<float>(w->width), static_cast<float>(w->height)};
    }
}

void UIStretch::Start() {
    Apply();
    done_ = true;
}

void UIStretch::Update() {
    if (runOnlyOnce && done_) return;
    Apply();
}

Vector3 UIStretch::ContainerSize() const {
    if (GameObject* c = container.get()) {
        const Vector3 scale = c->transform().lossyScale();
        if (auto* w = c->GetComponent<UIWidget>()) {
            return {static_cast<float>(w->width) * std::fabs(scale.x), static_cast<float>(w->height) * std::fabs(scale.y)};
        }
        // A panel that does not clip gives no size, so it falls through to the visible area, as
        // does a container with neither widget nor panel.
        if (auto* p = c->GetComponent<UIPanel>(); p && p->clips()) {
            return {p->clipWidth * std::fabs(scale.x), p->clipHeight * std::fabs(scale.y)};
        }
    }
    return {UIRoot::VisibleWidth(), UIRoot::VisibleHeight()};
}

void UIStretch::Apply() {
    auto* widget = gameObject().GetComponent<UIWidget>();
    if (!widget || style == Style::None) return;
    const Vector3 box = ContainerSize();
    const Vector3 scale = transform().lossyScale();
    // Mirrored scales count as positive, and a zero scale counts as 1 because the result is
    // divided by it below.
    const float sx = std::fabs(scale.x) > 0 ? std::fabs(scale.x) : 1, sy = std::fabs(scale.y) > 0 ? std::fabs(scale.y) : 1;
    // Starting from the current size lets a one-axis style write the other axis back unchanged.
    float w = static_cast<float>(widget->width) * sx, h = static_cast<float>(widget->height) * sy;
    const float cw = box.x * relativeSize.x, ch = box.y * relativeSize.y;
    switch (style) {
        case Style::None: break;
        case Style::Horizontal: w = cw + borderPadding.x; break;
        case Style::Vertical: h = ch + borderPadding.y; break;
        case Style::Both:
            w = cw + borderPadding.x;
            h = ch + borderPadding.y;
            break;
        case Style::BasedOnHeight:
            // Both sides come from the container's height: relativeSize {1.5, 1} in an 800 x 600
            // box gives 900 x 600.
            w = relativeSize.x * box.y + borderPadding.x;
            h = relativeSize.y * box.y + borderPadding.y;
            break;
        case Style::FillKeepingRatio:
        case Style::FitInternalKeepingRatio: {
            if (initialSize.x <= 0 || initialSize.y <= 0) break;
            const float kx = cw / initialSize.x, ky = ch / initialSize.y;
            // A 100 x 50 shape in a 400 x 300 box has kx 4 and ky 6: filling takes 6 for 600 x
            // 300, fitting takes 4 for 400 x 200.
            const float k = style == Style::FillKeepingRatio ? std::max(kx, ky) : std::min(kx, ky);
            w = initialSize.x * k + borderPadding.x;
            h = initialSize.y * k + borderPadding.y;
            break;
        }
    }
    // Negative padding larger than the box ends at 0, not at a negative size.
    widget->width = std::max(0, static_cast<int>(std::lround(w / sx)));
    widget->height = std::max(0, static_cast<int>(std::lround(h / sy)));
}

}  // namespace engine
