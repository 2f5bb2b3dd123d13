#pragma once
// Gift and offline boxes. Each piece goes in a box onto a free plate; when the board is full it
// waits in a saved list, oldest first, and a check every half second (game time) places the
// first waiting piece as soon as a plate is free.
#include "engine/core/Routine.h"
#include "game/config/tables/BoxFoodLevelCSVAutoModel.h"
#include "game/config/tables/OfflineBoxRewardCSVAutoModel.h"
#include "game/persistence/records/OwnedFoodModel.h"

#include <vector>

class BoxManager {
public:
    // Seconds between two checks of the waiting list.
    static constexpr double CHECK_INTERVAL = 0.5;

    BoxManager();

    // Delivers `number` gift dishes of a level drawn for the highest dish level made so far.
    void PresentFood(int number);
    // Delivers `number` offline boxes (dish, coins or cash), within today's limits per reward.
    void PresentOfflineBox(int number);

    const std::vector<OwnedFoodModel>& BoxList() const { return boxList; }

private:
    int GetPresenBoxFoodLevel();
    // An offline reward id drawn by weight among those not at today's limit, leaving out the
    // pieces that want a video while one such piece is held; -1 when none is left.
    int GetOfflineRewardID();
    // A coin or cash piece that only a video collects lies on the board or waits for a plate.
    bool HoldsVideoPiece() const;
    void HandleBoxPos(OwnedFoodModel model);
    void SaveBoxList();
    engine::Routine CheckWaitingList();

    std::vector<OwnedFoodModel> boxList;
    std::vector<BoxFoodLevelCSVAutoModel> boxFoodLevelModels;
    std::vector<OfflineBoxRewardCSVAutoModel> offlineBoxRewardModels;
    double checkerTime = CHECK_INTERVAL;
};
