/*
 * Works out cell centres by counting x along a line and y across lines; UILayout applies the pivot
 * and moves the children.
 */
#include "engine/ui/widgets/UIGrid.h"

#include <algorithm>

namespace engine {

UILayout::Cells UIGrid::PlaceCells(const std::vector<GameObject*>& children) const {
    Cells cells;
    cells.positions.reserve(children.size());
    int x = 0, y = 0;
    float maxX = 0, minY = 0;
    for (std::size_t i = 0; i < children.size(); ++i) {
        // Vertical swaps the roles, so x counts down a column. With maxPerLine 3 and 200 by 200
        // cells, the fourth child goes to (0, -200) or, vertically, (200, 0).
        const Vector3 p = arrangement == Arrangement::Horizontal ? Vector3{cellWidth * static_cast<float>(x), -cellHeight * static_cast<float>(y)}
                                                                 : Vector3{cellWidth * static_cast<float>(y), -cellHeight * static_cast<float>(x)};
        cells.positions.push_back(p);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        if (++x >= maxPerLine && maxPerLine > 0) {
            x = 0;
            ++y;
        }
    }
    // The block spans [0, maxX] x [minY, 0] in cell centres.
    cells.min = {0, minY};
    cells.max = {maxX, 0};
    return cells;
}

}  // namespace engine
