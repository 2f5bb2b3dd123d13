#pragma once
// What a grid and a table share: the children they lay out and their order, when they lay them
// out (at start, on the frame after repositionNow is set, or at once through Reposition), the
// pivot that shifts the whole block, and the callback after. Each says only where its cells go.
#include "engine/core/Component.h"
#include "engine/core/Vector3.h"
#include "engine/ui/UIWidget.h"
#include "engine/ui/widgets/LayoutOrder.h"

#include <functional>
#include <vector>

namespace engine {

class UILayout : public Component {
public:
    using Sorting = LayoutSorting;

    Sorting sorting = Sorting::None;
    Pivot pivot = Pivot::TopLeft;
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
    // Where each cell's child goes, before the pivot shift, and the block they span: the pivot
    // picks the point of [min, max] that lands on the layout's origin.
    struct Cells {
        std::vector<Vector3> positions;
        Vector3 min;
        Vector3 max;
    };
    virtual Cells PlaceCells(const std::vector<GameObject*>& children) const = 0;

    void Start() override;
    void Update() override;
};

}  // namespace engine
