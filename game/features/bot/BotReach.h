#pragma once
// How a skill finds what to touch, as a person sees the screen: objects by name or tag that are
// shown, and a point of them that a touch reaches (nothing lies on top there).
#include "engine/core/Vector3.h"

#include <optional>
#include <string>

namespace engine {
class GameObject;
}
class UIWindowBase;

namespace BotReach {

// The first shown object below `root` (itself included) of this name, or tag.
engine::GameObject* FindActiveNamed(engine::GameObject& root, const std::string& name);
engine::GameObject* FindTagged(engine::GameObject& root, const std::string& tag);
// A point that reaches `object` (it or one of its colliders lies on top there), if any.
std::optional<engine::Vector3> TouchPoint(engine::GameObject& object);
// The middle of what the scroll view `scroll` shows, where a drag moves its rows. The list's own
// object moves with its content, so its position walks off the screen as the list scrolls; the
// clip rectangle stays put.
std::optional<engine::Vector3> ScrollCentre(engine::GameObject* scroll);
// The main view's feature button `name` when shown and unlocked at the player's level, or null.
engine::GameObject* UnlockedButton(engine::GameObject& mainView, const char* name);
// The tap point of the main view's button `name`, unless `lastVisit` (then set to now) is less
// than `gap` game seconds ago: a window that had nothing to do is not opened again at once.
std::optional<engine::Vector3> VisitButton(UIWindowBase& mainView, const char* name, double gap, double& lastVisit);

}  // namespace BotReach
