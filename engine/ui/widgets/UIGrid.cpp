/*
 * Places children in a grid in two passes: the first computes cell centres from the origin and
 * tracks their extent, the second subtracts a pivot shift that needs the finished extent. It runs
 * at start, on a direct call, or from Update once repositionNow is set.
 */
#include "engine/ui/widgets/UIGrid.h"

#include "engine/core/GameObject.h"

#include <algorithm>

namespace engine {

std::vector<GameObject*> UIGrid::GetChildList() const {
    return LayoutChildren(gameObject(), hideInactive, sorting, onCustomSort);
}

void UIGrid::Reposition() {
    // Cleared first, so a callback that sets it again gets another pass on the next Update.
    repositionNow = false;
    const auto list = GetChildList();
    std::vector<Vector3> cells;
    cells.reserve(list.size());
    int x = 0, y = 0;
    float maxX = 0, minY = 0;
    for (std::size_t i = 0; i < list.size(); ++i) {
        const Vector3 p = arrangement == Arrangement::Horizontal ? Vector3{cellWidth * static_cast<float>(x), -cellHeight * static_cast<float>(y)}
                                                                 : Vector3{cellWidth * static_cast<float>(y), -cellHeight * static_cast<float>(x)};
        cells.push_back(p);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        if (++x >= maxPerLine && maxPerLine > 0) {
            x = 0;
            ++y;
        }
    }
    // The block spans [0, maxX] x [minY, 0] in cell centres; the pivot picks the point at the origin.
    const Vector3 po = UIWidget::PivotOffset(pivot);
    // Three 200-wide cells in a row give maxX 400; a pivot x of 0.5 shifts by 200, leaving them at
    // -200, 0 and 200.
    const Vector3 shift{maxX * po.x, minY * (1 - po.y)};
    for (std::size_t i = 0; i < list.size(); ++i) {
        Vector3& local = list[i]->transform().localPosition;
        local = {cells[i].x - shift.x, cells[i].y - shift.y, local.z};
    }
    if (onReposition) {
        const auto callback = onReposition;
        callback();
    }
}

void UIGrid::Start() { Reposition(); }

void UIGrid::Update() {
    if (repositionNow) Reposition();
}

}  // namespace engine
