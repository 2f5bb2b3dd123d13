#pragma once
// The game's economy as formulas: every number of the dish tables comes from here.
// docs/economy.md explains each constant; change a constant, regenerate, re-run --simulate.
#include "NumberText.h"

#include <string>
#include <vector>

namespace economy_gen {

// Tuning constants of the dish ladder.
struct EconomyConstants {
    static constexpr int kDishLevels = 40;
    static constexpr int kPlates = 15;
    static constexpr double kStartCoins = 15000;

    static constexpr double kProfitLevel1 = 15;     // coins per second of a level-1 dish
    static constexpr double kProfitGrowth = 2.06;   // per level; above 2 so a merge always pays
    static constexpr double kPriceLevel1 = 1500;    // base price of a level-1 dish
    static constexpr double kPriceGrowth = 2.4;     // per level; above the profit growth so payback lengthens
    static constexpr double kCycleLevel1 = 2.0;     // seconds of a level-1 production cycle
    static constexpr double kCycleStep = 0.3;       // seconds added per level
    static constexpr double kCoefficientFirst = 1.15;  // price growth per purchase at level 1
    static constexpr double kCoefficientLast = 1.07;   // ... and at the top level

    static constexpr double kExpBase = 1.15;        // merge experience grows by this per level
    static constexpr int kFirstMergeExpFactor = 5;  // first merge of a level pays this many merges
    static constexpr int kPlayerLevels = 50;
    static constexpr double kLevelUpExpFirst = 60;
    static constexpr double kLevelUpExpGrowth = 1.35;

    static constexpr double kGoldFoodSeconds = 30;  // one reward unit = this many seconds of the top dish
    static constexpr int kBuyReachMax = 3;          // buyable levels trail the highest by up to this
    static constexpr int kQuickBuySpan = 3;         // quick buy looks this many levels below the buyable top

    static constexpr int kTokensPerDollar = 10000;
};

// One dish level with everything the tables say about it.
struct DishLevel {
    int level = 0;
    std::string name;
    std::string emoji;
    NiceNumber profitPerSec;
    NiceNumber basePrice;
    double cycleSeconds = 0;
    double priceCoefficient = 0;
    int mergeExp = 0;
    int firstMergeExp = 0;
    int unlockTokens = 0;
    bool unlockNeedsVideo = false;
    // Rows keyed by the highest dish level reached (FoodBuy, BoxFoodLevel, GoldFood).
    int canBuyLevel = 0;
    int quickBuyMinLevel = 0;
    std::vector<int> giftLevels;
    std::vector<int> giftWeights;
    NiceNumber goldFoodRevenue;
    double speedBar = 0;
    double profitBar = 0;
};

// The forty dish levels, computed from the constants.
std::vector<DishLevel> BuildDishLadder();

// Experience needed to go from player level n to n + 1.
int LevelUpExp(int playerLevel);

}  // namespace economy_gen
