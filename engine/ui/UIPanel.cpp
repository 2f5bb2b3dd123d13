/*
 * Keeps a shared list of panels, joined in Awake and left in OnDestroy, and walks parent links to
 * find an object's panel. Alpha and clip rectangle are computed afresh on each call.
 */
#include "engine/ui/UIPanel.h"

#include "engine/core/GameObject.h"

#include <algorithm>

namespace engine {
namespace {
std::vector<UIPanel*>& Registry() {
    static std::vector<UIPanel*> panels;
    return panels;
}
}  // namespace

const std::vector<UIPanel*>& UIPanel::All() { return Registry(); }
void UIPanel::Awake() {
    static unsigned long long counter = 0;
    creationIndex = ++counter;
    Registry().push_back(this);
}
void UIPanel::OnDestroy() { std::erase(Registry(), this); }

UIPanel* UIPanel::Find(GameObject& object) {
    for (GameObject* o = &object; o; o = o->parent()) {
        if (auto* panel = o->GetComponent<UIPanel>()) return panel;
    }
    return nullptr;
}

// Uses position and scale but not rotation: clipWidth 200 at scale 0.5, centred on x = 10, spans
// -40 to 60.
UIRect UIPanel::ClipRect() const {
    const Vector3 center = transform().position();
    const Vector3 scale = transform().lossyScale();
    const float hw = clipWidth * 0.5f * scale.x, hh = clipHeight * 0.5f * scale.y;
    const float cx = center.x + clipOffsetX * scale.x, cy = center.y + clipOffsetY * scale.y;
    return {cx - hw, cy - hh, cx + hw, cy + hh};
}

float UIPanel::FinalAlpha() const {
    float a = alpha;
    // Starts at the parent because this panel's own alpha is already in; 0.5 below 0.5 gives 0.25.
    for (GameObject* o = gameObject().parent(); o; o = o->parent()) {
        if (auto* panel = o->GetComponent<UIPanel>()) a *= panel->alpha;
    }
    return a;
}

}  // namespace engine
