#pragma once
// Lays its children out in fixed-size cells: along a row (horizontal) or a column (vertical),
// wrapping after maxPerLine cells. The first cell sits at the grid's origin, later ones go right
// and down; the pivot shifts the whole block (Center centres it on the origin). Children being
// destroyed are left out, so a row can be destroyed and the grid repositioned at once.
#include "engine/core/Component.h"
#include "engine/ui/UIWidget.h"
#include "engine/ui/widgets/LayoutOrder.h"

#include <functional>
#include <vector>

namespace engine {

class UIGrid : public Component {
public:
    enum class Arrangement { Horizontal, Vertical };
    using Sorting = LayoutSorting;

    Arrangement arrangement = Arrangement::Horizontal;
    Sorting sorting = Sorting::None;
    Pivot pivot = Pivot::TopLeft;
    float cellWidth = 200;
    float cellHeight = 200;
    int maxPerLine = 0;  // 0: one line
    bool hideInactive = true;
    // Set to reposition on the next frame.
    bool repositionNow = false;
    // Order for Sorting::Custom (true: a before b).
    LayoutComparer onCustomSort;
    // Runs after every reposition.
    std::function<void()> onReposition;

    // Places the children now.
    void Reposition();
    // The children that take a cell, in layout order.
    std::vector<GameObject*> GetChildList() const;

protected:
    void Start() override;
    void Update() override;
};

}  // namespace engine
