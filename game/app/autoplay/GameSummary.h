#pragma once
// The end-of-run summary: one JSON object of where the player stands, read from the gameplay
// managers and the saved counters (printed by `plateful --summary`).
#include <nlohmann/json.hpp>

class GameSummary {
public:
    // Remembers the lifetime counters at the start of a run, so the summary can tell this run's share.
    static void MarkRunStart();
    // Fields: gameSeconds, coins, profitPerSec (texts as the coin counter shows them),
    // highestDishLevel (ever made), boardHighestLevel, playerLevel, merges and purchases (this run),
    // totalMerges and totalPurchases (lifetime), challengesClaimedToday, achievementsClaimed and
    // milestonesClaimed (saved), and the bot's own tally when it plays.
    static nlohmann::ordered_json Build();
};
