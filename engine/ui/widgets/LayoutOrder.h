#pragma once
// The children a grid or table lays out, and their order.
#include <functional>
#include <vector>

namespace engine {

class GameObject;

enum class LayoutSorting { None, Alphabetic, Custom };
using LayoutComparer = std::function<bool(const GameObject& a, const GameObject& b)>;

// Children of `parent` not being destroyed (and active, with `hideInactive`), in child order or
// sorted by name or by `custom` (stable: equal keys keep child order).
std::vector<GameObject*> LayoutChildren(const GameObject& parent, bool hideInactive, LayoutSorting sorting,
                                        const LayoutComparer& custom);

}  // namespace engine
