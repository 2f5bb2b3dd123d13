#pragma once
// The grab area of a dish: picked up and dropped by the player. On release the tag of the
// object under the pointer decides: an empty plate moves the dish, another dish merges or
// swaps, the trash can discards it, anything else sends it back to its plate.
//
// Without dragging: a click selects the dish (its plate lights up), a click on a plate, another
// dish or the trash can then puts it there as a drop would; a second click on it, or Escape,
// lets go of it. Starting a drag lets go of any selection.
#include "engine/core/Vector3.h"
#include "engine/ui/widgets/UIDragDropItem.h"

class StaticFood;

class DragDropFoodItem : public engine::UIDragDropItem {
public:
    // World position where the current drag began.
    engine::Vector3 originWorldPos;

    // The dish selected by a click, or none.
    static DragDropFoodItem* Selected();
    // Lets go of the selected dish; false when none was selected.
    static bool CancelSelection();
    // Puts the selected dish where a drop on `surface` would; false when none was selected.
    static bool PlaceSelectedOn(engine::GameObject& surface);

    void OnClick() override;

protected:
    void OnDragDropStart() override;
    void OnDragDropRelease(engine::GameObject* surface) override;

private:
    StaticFood* Food() const;
    // What a release over `surface` does with this dish.
    void DropOn(engine::GameObject* surface);
    void ShowSelected(bool selected);
};
