#pragma once
// An active player played by a bot, to check the pace of the economy after retuning.
#include "Economy.h"

#include <vector>

namespace economy_gen {

// When each dish level and each player level was first reached, in seconds of play.
struct SimulationResult {
    std::vector<double> dishReachedAt;    // index = dish level; -1 when never reached
    std::vector<double> playerReachedAt;  // index = player level; -1 when never reached
    std::vector<int> purchases;           // index = dish level
    int merges = 0;
};

// Plays from a fresh start for up to `maxSeconds`: merges every equal pair at once, buys the
// quick-buy dish whenever a plate is free and the coins suffice, trashes the lowest dish
// when the board is full without a pair. No rewards, speed-ups or breaks.
SimulationResult SimulateActivePlayer(const std::vector<DishLevel>& ladder, double maxSeconds);

}  // namespace economy_gen
