#pragma once
// The grab area of a dish: picked up and dropped by the player. On release the tag of the
// object under the pointer decides: an empty plate moves the dish, another dish merges or
// swaps, the trash can discards it, anything else sends it back to its plate.
#include "engine/core/Vector3.h"
#include "engine/ui/widgets/UIDragDropItem.h"

class StaticFood;

class DragDropFoodItem : public engine::UIDragDropItem {
public:
    // World position where the current drag began.
    engine::Vector3 originWorldPos;

protected:
    void OnDragDropStart() override;
    void OnDragDropRelease(engine::GameObject* surface) override;

private:
    StaticFood* Food() const;
};
