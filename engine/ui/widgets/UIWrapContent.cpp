/*
 * Keeps a small pool of rows placed around the centre of a scroll view by moving them in hops of
 * one pool length. The sort methods find the scroll view, gather and order the rows, line them up
 * from slot 0 and then wrap them at once. WrapContent is the step that follows the scrolling; it
 * refills just the rows it moved. StretchBounds makes the content appear as long as the whole
 * index range, although few rows exist. The order of children_ fixes the wrapIndex handed to
 * onInitializeItem.
 */
#include "engine/ui/widgets/UIWrapContent.h"

#include "engine/core/GameObject.h"
#include "engine/ui/widgets/UIScrollView.h"
#include "engine/ui/widgets/WidgetBounds.h"

#include <algorithm>
#include <cmath>

namespace engine {

// Without a scroll view this is false, so the list is treated as vertical.
bool UIWrapContent::horizontal() const {
    UIScrollView* sv = scrollView_.get();
    return sv && sv->movement == UIScrollView::Movement::Horizontal;
}

std::vector<GameObject*> UIWrapContent::children() const {
    std::vector<GameObject*> list;
    for (const auto& ref : children_) {
        // Rows destroyed since the last Collect are skipped, so the indices of the rows after them
        // move down by one.
        if (GameObject* o = ref.get(); o && !o->isDestroyed()) list.push_back(o);
    }
    return list;
}

bool UIWrapContent::FindScrollView() {
    if (scrollView_.get()) return true;
    // The search starts at this object and climbs, so the nearest scroll view wins. Once found it
    // is kept while it lives.
    for (GameObject* o = &gameObject(); o; o = o->parent()) {
        if (auto* sv = o->GetComponent<UIScrollView>()) {
            scrollView_ = sv;
            // The link back lets the scroll view reach this container.
            sv->wrap_ = this;
            return true;
        }
    }
    return false;
}

void UIWrapContent::Collect() {
    children_.clear();
    for (const auto& child : gameObject().children()) {
        if (!child->isDestroyed()) children_.emplace_back(child.get());
    }
}

void UIWrapContent::Start() {
    FindScrollView();
    SortBasedOnScrollMovement();
}

void UIWrapContent::SortBasedOnScrollMovement() {
    // Has to come before horizontal(), which reads the movement axis from the scroll view.
    FindScrollView();
    Collect();
    auto list = children();
    const bool h = horizontal();
    std::stable_sort(list.begin(), list.end(), [h](const GameObject* a, const GameObject* b) {
        const Vector3 pa = a->transform().localPosition, pb = b->transform().localPosition;
        // Vertical lists run downwards, so the row with the highest y comes first. The stable sort
        // keeps child order among rows at the same position.
        return h ? pa.x < pb.x : pa.y > pb.y;
    });
    children_.assign(list.begin(), list.end());
    ResetChildPositions();
    WrapContent();
}

void UIWrapContent::SortAlphabetically() {
    FindScrollView();
    Collect();
    auto list = children();
    std::stable_sort(list.begin(), list.end(), [](const GameObject* a, const GameObject* b) { return a->name < b->name; });
    children_.assign(list.begin(), list.end());
    ResetChildPositions();
    WrapContent();
}

void UIWrapContent::ResetChildPositions() {
    const auto list = children();
    const bool h = horizontal();
    for (std::size_t i = 0; i < list.size(); ++i) {
        Vector3& local = list[i]->transform().localPosition;
        const float at = itemSize * static_cast<float>(i);
        // The cross axis is reset to 0 and z is kept. With itemSize 100 the third row of a
        // vertical list lands at y = -200.
        local = h ? Vector3{at, 0, local.z} : Vector3{0, -at, local.z};
        UpdateItem(*list[i], static_cast<int>(i));
    }
}

void UIWrapContent::UpdateItem(GameObject& item, int wrapIndex) {
    if (!onInitializeItem || itemSize == 0) return;
    const Vector3 p = item.transform().localPosition;
    // Rounding absorbs float error in the position: y = -199.99 with itemSize 100 still gives slot
    // -2, where truncation would give -1.
    const int realIndex = static_cast<int>(std::lround((horizontal() ? p.x : p.y) / itemSize));
    // Called through a copy, so that the callback may replace onInitializeItem while it runs.
    const auto callback = onInitializeItem;
    callback(item, wrapIndex, realIndex);
}

void UIWrapContent::WrapContent() {
    UIScrollView* sv = scrollView_.get();
    if (!sv || itemSize <= 0) return;
    const WidgetBounds view = sv->viewRect();
    if (!view.valid) return;
    const auto list = children();
    if (list.empty()) return;
    // The view's centre is in the scroll view's units, while the rows are placed in this object's
    // units, so it goes through world space.
    const Vector3 center = WorldToLocalPoint(transform(), LocalToWorldPoint(sv->transform(), view.center()));
    const bool h = horizontal();
    const float c = h ? center.x : center.y;
    // Half the pool length. Five rows of 100 give 250: a row 260 below the centre hops up by 500
    // and ends 240 above it, within reach again.
    const float extents = itemSize * static_cast<float>(list.size()) * 0.5f;
    for (std::size_t i = 0; i < list.size(); ++i) {
        Vector3& local = list[i]->transform().localPosition;
        float at = h ? local.x : local.y;
        bool moved = false;
        // A long jump (SetDragAmount) may need several hops; each hop is one whole pool length.
        for (std::size_t hop = 0; hop < 100000; ++hop) {
            const float distance = at - c;
            float next;
            if (distance < -extents) next = at + extents * 2;
            else if (distance > extents) next = at - extents * 2;
            else break;
            // A bounded list stops here at its ends: the row stays in its last valid slot, even if
            // that is out of view.
            if (!InRange(static_cast<int>(std::lround(next / itemSize)))) break;
            at = next;
            moved = true;
        }
        if (!moved) continue;
        if (h) local.x = at;
        else local.y = at;
        UpdateItem(*list[i], static_cast<int>(i));
    }
}

void UIWrapContent::StretchBounds(const Transform& space, WidgetBounds& b) const {
    const auto list = children();
    if (!bounded() || list.empty() || !b.valid) return;
    const bool h = horizontal();
    float hi = h ? list[0]->transform().localPosition.x : list[0]->transform().localPosition.y;
    float lo = hi;
    for (const GameObject* o : list) {
        const float at = h ? o->transform().localPosition.x : o->transform().localPosition.y;
        hi = std::max(hi, at);
        lo = std::min(lo, at);
    }
    // Both ends only ever grow. For slots -19 to 0 of size 100 with rows at 0 to -400, grow is 0
    // and reachLow is -1900 + 400 = -1500, so the box reaches 1500 further down.
    const float grow = std::max(0.0f, static_cast<float>(maxIndex) * itemSize - hi);
    const float reachLow = std::min(0.0f, static_cast<float>(minIndex) * itemSize - lo);
    const Vector3 unit = h ? Vector3{1, 0} : Vector3{0, 1};
    // One unit along the list expressed in the units of `space`; taking the difference of two
    // points removes the position and leaves rotation and scale.
    const Vector3 axis = WorldToLocalVector(space, LocalToWorldPoint(transform(), unit) - LocalToWorldPoint(transform(), {}));
    b.max = b.max + axis * grow;
    b.min = b.min + axis * reachLow;
}

}  // namespace engine
