#pragma once
// A cash or coin piece that a plate shows instead of a dish. The plate finds the pieces among
// its own children by the kind they carry, so a piece needs no wiring beyond its template line.
#include "game/persistence/records/FoodType.h"
#include "game/persistence/records/OwnedFoodModel.h"

#include <functional>

class PlatePiece {
public:
    virtual ~PlatePiece() = default;
    // The kind of piece this item shows (FoodType::Cash or FoodType::Coins).
    virtual FoodType PieceType() const = 0;
    // Shows `model` on the plate.
    virtual void OnPieceShow(const OwnedFoodModel& model) = 0;
    // Takes the piece off the plate (the plate plays its own puff for coins).
    virtual void OnPieceHide() = 0;

    // The reward dialog's completion for a piece on plate `pos`: takes it off the board if a
    // piece of `type` still lies there.
    static std::function<void()> RemoveWhenClaimed(int pos, FoodType type);
};
