/*
 * Greys a dish while other dishes overlap it. Trigger events add and remove entries in a list of
 * weak references, and Apply then sets the material from what is left. The component sits on a
 * child of the dish, so both the sprite it changes and the object it must ignore are its parent.
 */
#include "game/features/board/FoodOverlapHint.h"

#include "engine/core/GameObject.h"
#include "engine/ui/UISprite.h"
#include "game/features/board/MainTag.h"

#include <algorithm>

engine::UISprite* FoodOverlapHint::Sprite() const {
    engine::GameObject* dish = gameObject().parent();
    return dish ? dish->GetComponent<engine::UISprite>() : nullptr;
}

bool FoodOverlapHint::IsOtherDish(engine::Component& other) const {
    // The dish's own grab area lies under this one; only other dishes count.
    return other.gameObject().tag == MainTag::Food && &other.gameObject() != gameObject().parent();
}

void FoodOverlapHint::OnTriggerEnter(engine::Component& other) {
    if (!IsOtherDish(other)) return;
    // Kept weakly, since the other dish may be destroyed during the overlap.
    overlapping.emplace_back(&other);
    Apply();
}

void FoodOverlapHint::OnTriggerExit(engine::Component& other) {
    auto it = std::find_if(overlapping.begin(), overlapping.end(),
                           [&other](const engine::WeakRef<engine::Component>& ref) { return ref.get() == &other; });
    // One exit removes one entry: with two dishes overlapping, the first to leave keeps this one
    // grey. A collider not in the list changes nothing here.
    if (it != overlapping.end()) overlapping.erase(it);
    Apply();
}

bool FoodOverlapHint::IsOverlapped() const {
    // Checks for live references instead of an empty list, because dead entries stay until the
    // next Apply.
    return std::any_of(overlapping.begin(), overlapping.end(),
                       [](const engine::WeakRef<engine::Component>& ref) { return ref.get() != nullptr; });
}

void FoodOverlapHint::Apply() {
    // Colliders destroyed while overlapping never report their exit.
    overlapping.erase(std::remove_if(overlapping.begin(), overlapping.end(),
                                     [](const engine::WeakRef<engine::Component>& ref) { return !ref.get(); }),
                      overlapping.end());
    // The choice relies on the clean-up just above; a leftover dead entry would keep the dish
    // grey.
    if (engine::UISprite* sprite = Sprite()) sprite->material = overlapping.empty() ? "" : GreyMaterial;
}
