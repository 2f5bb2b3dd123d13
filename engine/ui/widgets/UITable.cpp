/*
 * Works in two passes over the children: the first measures each child's widgets and grows its
 * column and row to fit, the second walks the same order and turns those sizes into positions. The
 * measuring must finish first, since a later row can still widen a column.
 */
#include "engine/ui/widgets/UITable.h"

#include "engine/core/GameObject.h"
#include "engine/ui/widgets/WidgetBounds.h"

#include <algorithm>

namespace engine {

UILayout::Cells UITable::PlaceCells(const std::vector<GameObject*>& children) const {
    const std::size_t n = children.size();
    const std::size_t cols = columns > 0 ? static_cast<std::size_t>(columns) : std::max<std::size_t>(n, 1);
    // Rounds up so a partly filled last row counts: 7 children in 3 columns give (7 + 2) / 3 = 3
    // rows.
    const std::size_t rows = (n + cols - 1) / cols;

    // Each cell's widgets relative to the cell's own position, in the table's units.
    std::vector<WidgetBounds> bounds(n);
    std::vector<float> colWidth(cols, 0), rowHeight(rows, 0);
    for (std::size_t i = 0; i < n; ++i) {
        WidgetBounds b = WidgetBounds::Relative(transform(), *children[i]);
        const Vector3 at = children[i]->transform().localPosition;
        // A child without widgets becomes a zero-size box at its own position, so it still takes a
        // padded slot.
        if (!b.valid) b.Encapsulate(at);
        b.min = b.min - at;
        b.max = b.max - at;
        bounds[i] = b;
        colWidth[i % cols] = std::max(colWidth[i % cols], b.size().x);
        rowHeight[i / cols] = std::max(rowHeight[i / cols], b.size().y);
    }

    float totalWidth = 0, totalHeight = 0;
    for (float w : colWidth) totalWidth += w + 2 * padding.x;
    for (float h : rowHeight) totalHeight += h + 2 * padding.y;
    const bool down = direction == Direction::Down;

    Cells cells;
    cells.positions.reserve(n);
    float xOffset = 0, yOffset = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const std::size_t c = i % cols;
        if (c == 0 && i > 0) {
            // Steps past the row just finished, hence the - 1.
            yOffset += rowHeight[i / cols - 1] + 2 * padding.y;
            xOffset = 0;
        }
        const WidgetBounds& b = bounds[i];
        // Subtracting b.min.x cancels the pivot: with padding 5 and widgets spanning -50 to 50, x
        // is 55 and the left edge lands at 5.
        const float x = xOffset + padding.x - b.min.x;
        const float y = down ? -(yOffset + padding.y) - b.max.y : yOffset + padding.y - b.min.y;
        cells.positions.push_back({x, y});
        xOffset += colWidth[c] + 2 * padding.x;
    }
    // Rows run down from the origin, or up from it.
    cells.min = {0, down ? -totalHeight : 0};
    cells.max = {totalWidth, down ? 0 : totalHeight};
    return cells;
}

}  // namespace engine
