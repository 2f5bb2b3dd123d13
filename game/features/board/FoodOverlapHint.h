#pragma once
// The overlap hint of a dish: while another dish's grab area overlaps it, the dish is drawn
// greyed. It sits on a trigger area below the dish sprite and greys that sprite (its parent's).
#include "engine/core/Component.h"
#include "engine/core/Lifetime.h"

#include <vector>

namespace engine {
class BoxCollider;
class UISprite;
}  // namespace engine

class FoodOverlapHint : public engine::Component {
public:
    static constexpr const char* GreyMaterial = "Custom/Gray";

    // True while another dish overlaps this one.
    bool IsOverlapped() const;

    void OnTriggerEnter(engine::Component& other) override;
    void OnTriggerExit(engine::Component& other) override;

private:
    bool IsOtherDish(engine::Component& other) const;
    void Apply();
    engine::UISprite* Sprite() const;

    std::vector<engine::WeakRef<engine::Component>> overlapping;
};
