#pragma once
// Draws and keeps the balloon's reward. A draw picks by weight among the BallonReward rows still
// under their daily cap (a draw counts at once, claimed or not) and is saved until it is claimed,
// so a balloon survives a restart. A saved reward that does not read back, or names a row the
// table no longer has, is dropped with one log line.
#include "game/config/tables/BallonRewardCSVAutoModel.h"
#include "game/persistence/records/BallonRewardSaveModel.h"

#include <optional>
#include <vector>

class BalloHandler {
public:
    BalloHandler();

    // The saved reward if there is one, else a fresh draw (saved); none when every row has
    // reached its cap today.
    std::optional<BallonRewardSaveModel> GetBallonRewardInfo();
    // The saved, unclaimed reward, or none.
    std::optional<BallonRewardSaveModel> SavedReward() const;
    // The reward was claimed: nothing is saved any more.
    void ClearReward();

    const std::vector<BallonRewardCSVAutoModel>& Rows() const { return rows; }

private:
    std::vector<BallonRewardCSVAutoModel> rows;
};
