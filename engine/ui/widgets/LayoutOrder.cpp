/*
 * Gathers the children of an object that are not being destroyed into a list of raw pointers, then
 * sorts it by name or by a supplied comparer.
 */
#include "engine/ui/widgets/LayoutOrder.h"

#include "engine/core/GameObject.h"

#include <algorithm>

namespace engine {

std::vector<GameObject*> LayoutChildren(const GameObject& parent, bool hideInactive, LayoutSorting sorting,
                                        const LayoutComparer& custom) {
    std::vector<GameObject*> list;
    for (const auto& child : parent.children()) {
        if (child->isDestroyed()) continue;
        if (hideInactive && !child->activeSelf()) continue;
        list.push_back(child.get());
    }
    if (sorting == LayoutSorting::Alphabetic) {
        std::stable_sort(list.begin(), list.end(), [](const GameObject* a, const GameObject* b) { return a->name < b->name; });
    } else if (sorting == LayoutSorting::Custom && custom) {
        // The comparer tells whether a goes before b and must be a strict weak ordering; without
        // one, child order stays.
        std::stable_sort(list.begin(), list.end(), [&custom](const GameObject* a, const GameObject* b) { return custom(*a, *b); });
    }
    return list;
}

}  // namespace engine
