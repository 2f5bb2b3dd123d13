/*
 * Builds the view of a playing ad from a template and fills in its parts, which are looked up by
 * name at each use. Open creates the object, Bind then sets the texts and tap callbacks, and
 * SetRemaining is called as time passes. Parts the template lacks are skipped, so the ad still
 * runs without them.
 */
#include "engine/sdk/ads/AdOverlay.h"

#include "engine/core/GameObject.h"
#include "engine/sdk/ads/AdOverlayButton.h"
#include "engine/ui/Templates.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"

#include <cmath>

namespace engine {

AdOverlay* AdOverlay::Open(const std::string& templatePath, int sortingOrder) {
    GameObject* root = Templates::Instantiate(templatePath);
    if (!root) return nullptr;
    GameObject::DontDestroyOnLoad(*root);
    UIPanel* panel = root->GetComponent<UIPanel>();
    // A template without a panel gets one, since the sorting order is set on it.
    if (!panel) panel = &root->AddComponent<UIPanel>();
    panel->sortingOrder = sortingOrder;
    return &root->AddComponent<AdOverlay>();
}

void AdOverlay::Bind(const std::string& title, const std::string& networkName, std::function<void()> onClose,
                     std::function<void()> onClick) {
    if (UILabel* label = Label(kTitle)) label->text = title;
    if (UILabel* label = Label(kNetworkName)) label->text = networkName;
    if (GameObject* close = closeButton()) AdOverlayButton::Get(*close).onClick = std::move(onClose);
    if (GameObject* body = gameObject().FindInChildren(kBody)) AdOverlayButton::Get(*body).onClick = std::move(onClick);
}

void AdOverlay::SetRemaining(double seconds) {
    // Rounds up, so 4.2 shows 5. The small subtraction keeps a rounding error from turning
    // 3.0000000001 into 4.
    const int whole = seconds <= 0 ? 0 : static_cast<int>(std::ceil(seconds - 1e-9));
    // The label is touched only when the whole number changes; shownSeconds_ starts at -1, so the
    // first call gets through.
    if (whole == shownSeconds_) return;
    shownSeconds_ = whole;
    if (UILabel* label = Label(kCountdown)) label->text = std::to_string(whole);
}

void AdOverlay::Close() { GameObject::Destroy(gameObject()); }

GameObject* AdOverlay::closeButton() const { return gameObject().FindInChildren(kCloseButton); }

std::string AdOverlay::countdownText() const {
    UILabel* label = Label(kCountdown);
    return label ? label->text : std::string();
}

UILabel* AdOverlay::Label(const char* name) const {
    GameObject* object = gameObject().FindInChildren(name);
    // Null both when the part is missing and when it has no label.
    return object ? object->GetComponent<UILabel>() : nullptr;
}

}  // namespace engine
