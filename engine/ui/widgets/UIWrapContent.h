#pragma once
// A long list drawn with a few rows: put on the content object of a scroll view, with the rows as
// its children. As the view scrolls, a row that leaves the view on one side jumps to the other
// side and onInitializeItem fills it for its new slot. Slots are itemSize apart: a horizontal
// list runs right from x = 0, a vertical one down from y = 0, so the slot index (realIndex =
// position / itemSize) counts 0, 1, 2 ... rightwards or 0, -1, -2 ... downwards. With
// minIndex < maxIndex rows only take slots inside that range and the scroll view springs back
// at the ends; with minIndex == maxIndex the list is endless.
#include "engine/core/Component.h"
#include "engine/core/Lifetime.h"

#include <functional>
#include <vector>

namespace engine {

class UIScrollView;
class Transform;
struct WidgetBounds;

class UIWrapContent : public Component {
public:
    float itemSize = 100;
    int minIndex = 0;
    int maxIndex = 0;
    // Fills `item` for slot `realIndex`; `wrapIndex` is the row's place among the rows.
    std::function<void(GameObject& item, int wrapIndex, int realIndex)> onInitializeItem;

    // Orders the rows by position (or by name), lines them up from slot 0 and fills each.
    void SortBasedOnScrollMovement();
    void SortAlphabetically();
    // Moves rows that left the view to the other side.
    void WrapContent();
    // The rows, in wrap order.
    std::vector<GameObject*> children() const;
    UIScrollView* scrollView() const { return scrollView_.get(); }
    // Whether the list has ends (the scroll view restricts only then).
    bool bounded() const { return minIndex != maxIndex; }
    // Stretches `b` (content bounds in `space`) over the slots of the whole index range.
    void StretchBounds(const Transform& space, WidgetBounds& b) const;

protected:
    void Start() override;

private:
    bool horizontal() const;
    bool InRange(int realIndex) const { return !bounded() || (realIndex >= minIndex && realIndex <= maxIndex); }
    void Collect();
    void ResetChildPositions();
    void UpdateItem(GameObject& item, int wrapIndex);
    bool FindScrollView();

    WeakRef<UIScrollView> scrollView_;
    std::vector<WeakRef<GameObject>> children_;
};

}  // namespace engine
