#pragma once
// Sizes the widget on its object to a container: another object's widget (or clipping panel),
// or, without one, the visible interface area. Sizes are worked out in world units and written
// back in the widget's own units, so a scaled parent is taken into account.
//
//   Horizontal / Vertical / Both  width and/or height = container x relativeSize + borderPadding
//   BasedOnHeight                 width = relativeSize.x x container height, height = relativeSize.y x it
//   FillKeepingRatio              `initialSize`'s shape scaled until it covers the container
//   FitInternalKeepingRatio       `initialSize`'s shape scaled until it just fits inside it
//
// By default it stretches once, when it starts; with `runOnlyOnce` false it follows the container
// every frame.
#include "engine/core/Component.h"
#include "engine/core/Lifetime.h"
#include "engine/core/Vector3.h"

namespace engine {

class UIWidget;

class UIStretch : public Component {
public:
    enum class Style { None, Horizontal, Vertical, Both, BasedOnHeight, FillKeepingRatio, FitInternalKeepingRatio };

    Style style = Style::None;
    // The container; none = the visible interface area.
    WeakRef<GameObject> container;
    Vector3 relativeSize = {1, 1};
    // Shape kept by the ratio styles; zero = the widget's size when the component wakes.
    Vector3 initialSize = {0, 0};
    // Added to the stretched size (world units), e.g. negative for a margin.
    Vector3 borderPadding = {0, 0};
    bool runOnlyOnce = true;

    // Stretches the widget now.
    void Apply();
    // Size of the container in world units.
    Vector3 ContainerSize() const;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    bool done_ = false;
};

}  // namespace engine
