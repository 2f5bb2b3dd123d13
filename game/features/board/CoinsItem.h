#pragma once
// The coin piece of a plate (delivered by an offline box). Its amount, the gold food's one-tap
// revenue times the piece's number, is fixed when the piece is shown; a tap opens the reward
// dialog for it, whose claim takes the piece off the board; when the piece is hidden the coins
// fly to the main view's counter.
#include "game/core/ComponentBase.h"
#include "game/core/types/BigNumber.h"
#include "game/features/board/PlatePiece.h"
#include "game/persistence/records/OwnedFoodModel.h"

#include <optional>

namespace engine {
class UILabel;
}

class CoinsItem : public ComponentBase, public PlatePiece {
public:
    std::optional<OwnedFoodModel> ownedFoodModel;
    // The amount the piece pays, fixed when it was shown.
    BigNumber coins;
    engine::UILabel* _CoinsLabel = nullptr;

    void OnCoinsItemShowHandler(const OwnedFoodModel& model);
    void OnCoinsItemHideHandler();
    void OnCoinsItemClick();

    void OnComponentAwake() override;

    // The plate shows and hides the piece through these.
    FoodType PieceType() const override { return FoodType::Coins; }
    void OnPieceShow(const OwnedFoodModel& model) override { OnCoinsItemShowHandler(model); }
    void OnPieceHide() override { OnCoinsItemHideHandler(); }
};
