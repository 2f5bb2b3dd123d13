#pragma once
// Lays its children out in rows and columns whose sizes follow the children's own widgets: each
// column is as wide as its widest cell, each row as tall as its tallest, plus padding on every
// side of a cell. Cells are placed top left in their slot, rows go down (or up).
#include "engine/core/Component.h"
#include "engine/core/Vector3.h"
#include "engine/ui/UIWidget.h"
#include "engine/ui/widgets/LayoutOrder.h"

#include <functional>
#include <vector>

namespace engine {

class UITable : public Component {
public:
    enum class Direction { Down, Up };
    using Sorting = LayoutSorting;

    int columns = 0;  // 0: every child in one row
    Direction direction = Direction::Down;
    Sorting sorting = Sorting::None;
    Pivot pivot = Pivot::TopLeft;
    Vector3 padding;  // x: left and right of each cell, y: above and below
    bool hideInactive = true;
    bool repositionNow = false;
    LayoutComparer onCustomSort;
    std::function<void()> onReposition;

    void Reposition();
    std::vector<GameObject*> GetChildList() const;

protected:
    void Start() override;
    void Update() override;
};

}  // namespace engine
