#pragma once
// The cash piece of a plate (delivered by an offline box). It shows its amount; a tap opens the
// reward dialog for it, whose claim takes the piece off the board; when the piece is hidden the
// cash flies to the main view's counter.
#include "game/core/ComponentBase.h"
#include "game/features/board/PlatePiece.h"
#include "game/persistence/records/OwnedFoodModel.h"

#include <optional>

namespace engine {
class UILabel;
}

class CashItem : public ComponentBase, public PlatePiece {
public:
    // The piece shown, none while the plate holds no cash.
    std::optional<OwnedFoodModel> ownedFoodModel;
    // The amount label (the first label under the piece).
    engine::UILabel* _CashLabel = nullptr;

    void OnCashItemShowHandler(const OwnedFoodModel& model);
    void OnCashItemHideHandler();
    // A tap on the piece: the reward dialog for its cash.
    void OnCashItemClick();

    void OnComponentAwake() override;

    // The plate shows and hides the piece through these.
    FoodType PieceType() const override { return FoodType::Cash; }
    void OnPieceShow(const OwnedFoodModel& model) override { OnCashItemShowHandler(model); }
    void OnPieceHide() override { OnCashItemHideHandler(); }
};
