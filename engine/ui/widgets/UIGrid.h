#pragma once
// Lays its children out in fixed-size cells: along a row (horizontal) or a column (vertical),
// wrapping after maxPerLine cells. The first cell sits at the grid's origin, later ones go right
// and down; the pivot shifts the whole block (Center centres it on the origin). Children being
// destroyed are left out, so a row can be destroyed and the grid repositioned at once.
#include "engine/ui/widgets/UILayout.h"

namespace engine {

class UIGrid : public UILayout {
public:
    enum class Arrangement { Horizontal, Vertical };

    Arrangement arrangement = Arrangement::Horizontal;
    float cellWidth = 200;
    float cellHeight = 200;
    int maxPerLine = 0;  // 0: one line

protected:
    Cells PlaceCells(const std::vector<GameObject*>& children) const override;
};

}  // namespace engine
