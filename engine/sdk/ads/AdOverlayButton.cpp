#include "engine/sdk/ads/AdOverlayButton.h"

#include "engine/core/GameObject.h"

namespace engine {

AdOverlayButton& AdOverlayButton::Get(GameObject& object) {
    if (auto* existing = object.GetComponent<AdOverlayButton>()) return *existing;
    return object.AddComponent<AdOverlayButton>();
}

void AdOverlayButton::OnClick() {
    // Copied first: the callback closes the overlay this button belongs to.
    auto callback = onClick;
    if (callback) callback();
}

}  // namespace engine
