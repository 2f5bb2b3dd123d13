/*
 * Measures the widgets of each child, derives column widths and row heights from them, and then
 * writes the children's local positions. Reposition works in two passes, because a cell's place
 * depends on the sizes of the columns and rows before it. It runs once from Start and again from
 * Update when repositionNow has been set; local z is left alone.
 */
#include "engine/ui/widgets/UITable.h"

#include "engine/core/GameObject.h"
#include "engine/ui/widgets/WidgetBounds.h"

#include <algorithm>

namespace engine {

std::vector<GameObject*> UITable::GetChildList() const {
    return LayoutChildren(gameObject(), hideInactive, sorting, onCustomSort);
}

void UITable::Reposition() {
    // Cleared first, so that a request raised during this pass, for instance by onReposition,
    // survives until the next Update.
    repositionNow = false;
    const auto list = GetChildList();
    const std::size_t n = list.size();
    // At least one column even without children, since cols is a divisor below. Rows round up: 7
    // children in 3 columns give (7 + 2) / 3 = 3 rows.
    const std::size_t cols = columns > 0 ? static_cast<std::size_t>(columns) : std::max<std::size_t>(n, 1);
    const std::size_t rows = (n + cols - 1) / cols;

    // Each cell's widgets relative to the cell's own position, in the table's units.
    std::vector<WidgetBounds> cells(n);
    std::vector<float> colWidth(cols, 0), rowHeight(rows, 0);
    for (std::size_t i = 0; i < n; ++i) {
        WidgetBounds b = WidgetBounds::Relative(transform(), *list[i]);
        const Vector3 at = list[i]->transform().localPosition;
        // A child without active widgets counts as a point at its own position: its size is zero,
        // but its slot still gets the padding.
        if (!b.valid) b.Encapsulate(at);
        b.min = b.min - at;
        b.max = b.max - at;
        cells[i] = b;
        colWidth[i % cols] = std::max(colWidth[i % cols], b.size().x);
        rowHeight[i / cols] = std::max(rowHeight[i / cols], b.size().y);
    }

    float totalWidth = 0, totalHeight = 0;
    for (float w : colWidth) totalWidth += w + 2 * padding.x;
    for (float h : rowHeight) totalHeight += h + 2 * padding.y;
    const Vector3 po = UIWidget::PivotOffset(pivot);
    const bool down = direction == Direction::Down;
    // Going down, the block spans y from 0 to -totalHeight, so a po.y of 1 gives no shift and a
    // po.y of 0 lifts the block by its whole height. Going up, it spans 0 to totalHeight.
    const Vector3 shift{totalWidth * po.x, down ? -totalHeight * (1 - po.y) : totalHeight * po.y};

    float xOffset = 0, yOffset = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const std::size_t c = i % cols;
        if (c == 0 && i > 0) {
            yOffset += rowHeight[i / cols - 1] + 2 * padding.y;
            xOffset = 0;
        }
        const WidgetBounds& b = cells[i];
        Vector3& local = list[i]->transform().localPosition;
        // Subtracting the box's own edge lines up the visible widgets, wherever the child's origin
        // lies within them.
        const float x = xOffset + padding.x - b.min.x;
        const float y = down ? -(yOffset + padding.y) - b.max.y : yOffset + padding.y - b.min.y;
        local = {x - shift.x, y - shift.y, local.z};
        xOffset += colWidth[c] + 2 * padding.x;
    }
    if (onReposition) {
        const auto callback = onReposition;
        callback();
    }
}

void UITable::Start() { Reposition(); }

void UITable::Update() {
    if (repositionNow) Reposition();
}

}  // namespace engine
