/*
 * Moves a parent's children to the cells a subclass computes, shifted by the pivot.
 */
#include "engine/ui/widgets/UILayout.h"

#include "engine/core/GameObject.h"

namespace engine {

std::vector<GameObject*> UILayout::GetChildList() const {
    return LayoutChildren(gameObject(), hideInactive, sorting, onCustomSort);
}

void UILayout::Reposition() {
    // Cleared before the callback runs, so that a request made there survives to the next frame.
    repositionNow = false;
    const auto list = GetChildList();
    const Cells cells = PlaceCells(list);
    const Vector3 po = UIWidget::PivotOffset(pivot);
    // Cells from 0 to 400 with a pivot fraction of 0.5 shift by 200 and end up from -200 to 200.
    const Vector3 shift{cells.min.x + (cells.max.x - cells.min.x) * po.x, cells.min.y + (cells.max.y - cells.min.y) * po.y};
    for (std::size_t i = 0; i < list.size(); ++i) {
        Vector3& local = list[i]->transform().localPosition;
        local = {cells.positions[i].x - shift.x, cells.positions[i].y - shift.y, local.z};
    }
    if (onReposition) {
        // A copy: the callback may replace itself.
        const auto callback = onReposition;
        callback();
    }
}

void UILayout::Start() { Reposition(); }

void UILayout::Update() {
    if (repositionNow) Reposition();
}

}  // namespace engine
