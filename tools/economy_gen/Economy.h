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
    // Price growth per level, above the profit growth so payback lengthens: the first minutes
    // as they were, a steep middle that turns minutes into days, and a late ladder that keeps
    // the days between new dishes nearly even.
    static constexpr double kPriceGrowth = 2.4;        // levels 2 .. kMiddleFrom - 1
    static constexpr int kMiddleFrom = 13;
    static constexpr double kPriceGrowthMiddle = 3.3;  // levels kMiddleFrom .. kLateFrom - 1,
    static constexpr int kMiddleRamp = 6;              // reached in even steps over the first of them
    static constexpr int kLateFrom = 26;
    static constexpr double kPriceGrowthLate = 2.17;   // levels kLateFrom .. 40
    static constexpr double kCycleLevel1 = 2.0;     // seconds of a level-1 production cycle
    static constexpr double kCycleStep = 0.3;       // seconds added per level
    static constexpr double kCoefficientFirst = 1.15;  // price growth per purchase at level 1
    static constexpr double kCoefficientLast = 1.07;   // ... and at the top level

    static constexpr double kExpBase = 1.15;        // merge experience grows by this per level
    static constexpr int kFirstMergeExpFactor = 5;  // first merge of a level pays this many merges
    static constexpr int kPlayerLevels = 50;
    static constexpr double kLevelUpExpFirst = 60;
    static constexpr double kLevelUpExpGrowth = 1.35;      // levels 1 .. kLevelUpLateFrom - 1
    static constexpr int kLevelUpLateFrom = 12;
    static constexpr double kLevelUpExpGrowthLate = 1.12;  // from there on: merges come slower late

    static constexpr double kGoldFoodSeconds = 30;  // one reward unit = this many seconds of the top dish
    static constexpr int kBuyReachMax = 3;          // buyable levels trail the highest by up to this
    static constexpr int kQuickBuySpan = 3;         // quick buy looks this many levels below the buyable top
    // Gift boxes hold dishes up to the buyable top at first; from kBoxDeepFrom on their top sinks
    // one more level below it every two levels, down to kBoxDepthMax: late in the ladder free
    // dishes, not coins, would otherwise set the pace.
    static constexpr int kBoxDeepFrom = 17;
    static constexpr int kBoxDepthMax = 4;

    static constexpr int kTokensPerDollar = 60000;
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
