#include "Economy.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace economy_gen {
namespace {

using C = EconomyConstants;

struct DishName {
    const char* name;
    const char* emoji;
};

// From a breakfast egg to a wedding cake: street food, then plates, then the grand finish.
constexpr std::array<DishName, C::kDishLevels> kDishes = {{
    {"Fried Egg", "🍳"},          {"Toast", "🍞"},           {"Pancakes", "🥞"},
    {"Croissant", "🥐"},          {"Bagel", "🥯"},           {"Pretzel", "🥨"},
    {"Waffles", "🧇"},            {"French Fries", "🍟"},    {"Hot Dog", "🌭"},
    {"Sandwich", "🥪"},           {"Taco", "🌮"},            {"Burrito", "🌯"},
    {"Cheeseburger", "🍔"},       {"Pizza", "🍕"},           {"Falafel", "🧆"},
    {"Garden Salad", "🥗"},       {"Dumplings", "🥟"},       {"Onigiri", "🍙"},
    {"Fried Shrimp", "🍤"},       {"Oden", "🍢"},            {"Ramen", "🍜"},
    {"Spaghetti", "🍝"},          {"Curry Rice", "🍛"},      {"Bento Box", "🍱"},
    {"Sushi Platter", "🍣"},      {"Paella", "🥘"},          {"Hot Pot", "🍲"},
    {"Cheese Fondue", "🫕"},      {"Roast Chicken", "🍗"},   {"Rack of Ribs", "🍖"},
    {"Ribeye Steak", "🥩"},       {"Oysters", "🦪"},         {"King Crab", "🦀"},
    {"Lobster Thermidor", "🦞"},  {"Mooncake", "🥮"},        {"Apple Pie", "🥧"},
    {"Cupcake", "🧁"},            {"Chocolate Fondant", "🍫"}, {"Strawberry Shortcake", "🍰"},
    {"Wedding Cake", "🎂"},
}};

// Highest level that may be bought once `maxLevel` has been reached: the gap to the top
// widens by one every two levels until it reaches kBuyReachMax, so the first levels never stall.
int CanBuyLevel(int maxLevel) {
    int gap = std::min(C::kBuyReachMax, 1 + (maxLevel - 1) / 2);
    return std::max(1, maxLevel - gap);
}

// Top level of a gift box once `maxLevel` has been reached.
int GiftTopLevel(int maxLevel) {
    int depth = maxLevel < C::kBoxDeepFrom ? 0 : std::min(C::kBoxDepthMax, 1 + (maxLevel - C::kBoxDeepFrom) / 2);
    return std::max(1, CanBuyLevel(maxLevel) - depth);
}

// Gift boxes hold one of the three levels up to `top`, lower ones more often;
// where fewer levels exist the missing weight goes to the lowest one.
void GiftLevels(int top, std::vector<int>& levels, std::vector<int>& weights) {
    static constexpr std::array<int, 3> kWeightByDepth = {20, 35, 45};  // top, one below, two below
    int lowest = std::max(1, top - 2);
    levels.clear();
    weights.clear();
    for (int level = lowest; level <= top; ++level) {
        levels.push_back(level);
        weights.push_back(kWeightByDepth[static_cast<size_t>(top - level)]);
    }
    int missing = 100;
    for (int w : weights) missing -= w;
    weights.front() += missing;
}

// Price growth from level - 1 to `level`. The middle's growth is reached in even steps, so the
// first slower dishes do not come as a wall.
double PriceGrowth(int level) {
    if (level < C::kMiddleFrom) return C::kPriceGrowth;
    if (level >= C::kLateFrom) return C::kPriceGrowthLate;
    const int step = level - C::kMiddleFrom + 1;
    if (step > C::kMiddleRamp) return C::kPriceGrowthMiddle;
    return C::kPriceGrowth + (C::kPriceGrowthMiddle - C::kPriceGrowth) * step / (C::kMiddleRamp + 1);
}

// Base price of a level: each step up multiplies by the growth of its part of the ladder.
double BasePrice(int level) {
    double price = C::kPriceLevel1;
    for (int l = 2; l <= level; ++l) price *= PriceGrowth(l);
    return price;
}

}  // namespace

std::vector<DishLevel> BuildDishLadder() {
    std::vector<DishLevel> ladder;
    for (int level = 1; level <= C::kDishLevels; ++level) {
        DishLevel d;
        int step = level - 1;
        d.level = level;
        d.name = kDishes[static_cast<size_t>(step)].name;
        d.emoji = kDishes[static_cast<size_t>(step)].emoji;
        d.profitPerSec = RoundNice(C::kProfitLevel1 * std::pow(C::kProfitGrowth, step));
        d.basePrice = RoundNice(BasePrice(level));
        d.cycleSeconds = std::round((C::kCycleLevel1 + C::kCycleStep * step) * 10) / 10;
        d.priceCoefficient =
            std::round((C::kCoefficientFirst -
                        (C::kCoefficientFirst - C::kCoefficientLast) * step / (C::kDishLevels - 1)) *
                       1000) / 1000;
        d.mergeExp = static_cast<int>(std::ceil(std::pow(C::kExpBase, step) - 1e-9));
        d.firstMergeExp = C::kFirstMergeExpFactor * d.mergeExp;
        // Cash bonus for a new dish: 20 tokens at level 2, a tenth more each level, in fives.
        d.unlockTokens = level == 1 ? 0 : static_cast<int>(RoundTo(20 * std::pow(1.1, level - 2), 5));
        d.unlockNeedsVideo = level >= 6;
        d.canBuyLevel = CanBuyLevel(level);
        d.quickBuyMinLevel = std::max(1, d.canBuyLevel - C::kQuickBuySpan);
        GiftLevels(GiftTopLevel(level), d.giftLevels, d.giftWeights);
        d.goldFoodRevenue = RoundNice(C::kGoldFoodSeconds * d.profitPerSec.Value());
        d.speedBar = std::round(1000 * C::kCycleLevel1 / d.cycleSeconds) / 10;
        d.profitBar = 100.0 * level / C::kDishLevels;
        ladder.push_back(d);
    }
    return ladder;
}

int LevelUpExp(int playerLevel) {
    const int early = std::min(playerLevel, C::kLevelUpLateFrom) - 1;
    const int late = std::max(0, playerLevel - C::kLevelUpLateFrom);
    double exp = C::kLevelUpExpFirst * std::pow(C::kLevelUpExpGrowth, early) * std::pow(C::kLevelUpExpGrowthLate, late);
    // In fives while small, then three significant figures.
    return static_cast<int>(exp < 1000 ? RoundTo(exp, 5) : std::llround(RoundNice(exp).Value()));
}

}  // namespace economy_gen
