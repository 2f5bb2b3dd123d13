#pragma once
// Context of the guide window: the step it teaches and what it points at (the quick-buy button,
// or the two plates of the merge step).
#include "engine/core/GameObject.h"
#include "engine/core/Lifetime.h"
#include "game/core/windows/BaseWindowContextData.h"
#include "game/persistence/records/GuideStep.h"

class GuideModel : public BaseWindowContextData {
public:
    GuideStep guideStep = GuideStep::None;
    // The target; for the merge step the plate the dish is dragged from.
    engine::WeakRef<engine::GameObject> ObejectiveGo;
    // The plate the dish is dropped on (merge step only).
    engine::WeakRef<engine::GameObject> ObejectiveGo1;
};
