#pragma once
// A drawing group: every widget draws with the nearest panel above it. Panels draw in order of
// sorting order, then depth; a panel's alpha multiplies into all its widgets. A panel may clip
// its widgets to a rectangle (scroll views).
#include "engine/core/Component.h"

#include <vector>

namespace engine {

struct UIRect {
    float xMin = 0, yMin = 0, xMax = 0, yMax = 0;
    bool Contains(float x, float y) const { return x >= xMin && x <= xMax && y >= yMin && y <= yMax; }
};

class UIPanel : public Component {
public:
    int depth = 0;
    int sortingOrder = 0;
    float alpha = 1;
    // Clip widgets to a rectangle centred on the panel (local units); zero size = no clipping.
    float clipWidth = 0, clipHeight = 0;
    float clipOffsetX = 0, clipOffsetY = 0;

    bool clips() const { return clipWidth > 0 && clipHeight > 0; }
    // Clip rectangle in world units.
    UIRect ClipRect() const;
    // Alpha including the panels above this one.
    float FinalAlpha() const;

    // The nearest panel on `object` or above it.
    static UIPanel* Find(GameObject& object);
    // Every live panel, in creation order.
    static const std::vector<UIPanel*>& All();
    // Rebuild request (kept for the toolkit's "disable and enable to refresh" idiom).
    void Refresh() { ++generation; }
    unsigned generation = 0;
    // Order of creation; breaks ties between panels of equal sorting order and depth.
    unsigned long long creationIndex = 0;

protected:
    void Awake() override;
    void OnDestroy() override;
};

}  // namespace engine
