#pragma once
// Lays its children out in rows and columns whose sizes follow the children's own widgets: each
// column is as wide as its widest cell, each row as tall as its tallest, plus padding on every
// side of a cell. Cells are placed top left in their slot, rows go down (or up).
#include "engine/core/Vector3.h"
#include "engine/ui/widgets/UILayout.h"

namespace engine {

class UITable : public UILayout {
public:
    enum class Direction { Down, Up };

    int columns = 0;  // 0: every child in one row
    Direction direction = Direction::Down;
    Vector3 padding;  // x: left and right of each cell, y: above and below

protected:
    Cells PlaceCells(const std::vector<GameObject*>& children) const override;
};

}  // namespace engine
