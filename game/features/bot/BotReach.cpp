/*
 * Searches the object tree for shown objects and turns them into points to touch, checking by
 * raycast through BotHand that a touch there arrives. The searches return null and the point
 * functions an empty optional when there is nothing to use, so callers must test the result. No
 * state is kept here; the time of the last visit belongs to the caller.
 */
#include "game/features/bot/BotReach.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/widgets/UIScrollView.h"
#include "engine/ui/widgets/WidgetBounds.h"
#include "game/features/bot/BotHand.h"
#include "game/features/unlock/UnlockByLevelBtn.h"
#include "game/ui/base/UIWindowBase.h"

using engine::GameObject;
using engine::Vector3;

namespace BotReach {

GameObject* FindActiveNamed(GameObject& root, const std::string& name) {
    if (root.name == name && root.activeInHierarchy()) return &root;
    // Depth first, so with duplicate names the first match in child order wins, even if a later
    // one lies nearer the root.
    for (const auto& child : root.children()) {
        if (GameObject* found = FindActiveNamed(*child, name)) return found;
    }
    return nullptr;
}

GameObject* FindTagged(GameObject& root, const std::string& tag) {
    if (root.tag == tag && root.activeInHierarchy()) return &root;
    for (const auto& child : root.children()) {
        if (GameObject* found = FindTagged(*child, tag)) return found;
    }
    return nullptr;
}

std::optional<Vector3> TouchPoint(GameObject& object) {
    const Vector3 centre = BotHand::PointOf(object);
    if (BotHand::Reaches(object, centre)) return centre;
    // The centre may be covered or have no collider of its own, so the children's points are tried
    // next, each by the same rule.
    for (const auto& child : object.children()) {
        if (!child->activeInHierarchy()) continue;
        if (auto point = TouchPoint(*child); point && BotHand::Reaches(object, *point)) return point;
    }
    return std::nullopt;
}

std::optional<Vector3> ScrollCentre(GameObject* scroll) {
    if (!scroll || !scroll->activeInHierarchy()) return std::nullopt;
    auto* list = scroll->GetComponent<engine::UIScrollView>();
    const engine::WidgetBounds view = list ? list->viewRect() : engine::WidgetBounds{};
    // Without a scroll view or a valid clip rectangle, the object's own position has to do.
    if (!view.valid) return BotHand::PointOf(*scroll);
    return engine::LocalToWorldPoint(scroll->transform(), view.center());
}

GameObject* UnlockedButton(GameObject& mainView, const char* name) {
    GameObject* button = FindActiveNamed(mainView, name);
    auto* feature = button ? button->GetComponent<UnlockByLevelBtn>() : nullptr;
    return feature && feature->IsUnlocked() ? button : nullptr;
}

std::optional<Vector3> VisitButton(UIWindowBase& mainView, const char* name, double gap, double& lastVisit) {
    // With a gap of 60 and a last visit at 100, nothing is returned before 160.
    if (engine::Time::time() - lastVisit < gap) return std::nullopt;
    GameObject* button = FindActiveNamed(mainView.gameObject(), name);
    if (!button) return std::nullopt;
    auto point = TouchPoint(*button);
    if (!point) return std::nullopt;
    // Set only once a point is found, so a hidden or covered button does not use up the gap and
    // can be tried again on the next call.
    lastVisit = engine::Time::time();
    return point;
}

}  // namespace BotReach
