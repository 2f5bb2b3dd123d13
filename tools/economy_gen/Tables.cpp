/*
 * Builds the game's CSV tables as text cells: some rows are worked out from the dish ladder and
 * the constants, others from short lists and formulas kept inside each builder. BuildAllTables
 * computes the ladder once, hands it to the four builders that need it, and returns the finished
 * tables, which CsvTable::Render later turns into text. The builders share no changing state, so
 * their order matters only for the order of the result. Cells are matched to columns purely by
 * position, so a row must be edited together with its column and type lists.
 */
#include "Tables.h"

#include "Economy.h"
#include "NumberText.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace economy_gen {
namespace {

using C = EconomyConstants;
using Row = std::vector<std::string>;

// RewardType numbers.
constexpr int kCoinsUnits = 1;    // GoldFoodInstanMoney
// Amounts of this type are tokens, as the wheel texts in LuckyWheel show.
constexpr int kCash = 2;
// Amounts of this type are seconds of income, so 600 stands for ten minutes; LuckyWheel divides by
// 60 for its text.
constexpr int kProfitSeconds = 4; // TimeInstantMoney
// Amounts of this type count boxes.
constexpr int kFoodBox = 5;
constexpr int kGiftCard = 6;      // AmazonCard

// Short names keep the row lists readable. Taking long long lets the same helper print ids, goals
// and token amounts without narrowing.
std::string I(long long v) { return std::to_string(v); }
// Six decimals are an upper limit: Decimal drops trailing zeros, so 20.0 becomes 20 and 0.15 stays
// 0.15, and whole amounts look like integers even in a double column.
std::string D(double v) { return Decimal(v, 6); }

// Packs a list into one cell, so 13, 14, 15 becomes 13#14#15, and an empty list gives an empty
// cell. The separator cannot be a comma, because Render throws on any cell that holds one.
std::string JoinHash(const std::vector<int>& values) {
    std::string text;
    for (size_t i = 0; i < values.size(); ++i) text += (i ? "#" : "") + std::to_string(values[i]);
    return text;
}

// Goals of an achievement chain: geometric from `first` to `last`, two significant figures,
// each strictly above the one before.
std::vector<int> GoalChain(int count, double first, double last) {
    std::vector<int> goals;
    // There are count - 1 steps between the first and last goal, so a chain needs at least two
    // goals to reach `last`, and `first` must be above zero. For 1 to 1000 in 23 goals the ratio
    // is about 1.369.
    double ratio = std::pow(last / first, 1.0 / (count - 1));
    for (int i = 0; i < count; ++i) {
        // The cast cuts off the fraction, so the added half keeps a value that lands just under a
        // whole number from losing one.
        int goal = static_cast<int>(RoundNice(first * std::pow(ratio, i), 2).Value() + 0.5);
        // Small goals collide after rounding: 1, 1.37, 1.87, 2.57 round to 1, 1, 2, 3, and this
        // step lifts them to 1, 2, 3, 4. Without it two achievements in a chain would ask for the
        // same count.
        if (!goals.empty()) goal = std::max(goal, goals.back() + 1);
        goals.push_back(goal);
    }
    return goals;
}

// Flattens four chains into one table, a row per goal. The {0} in a description is written out as
// it stands; only the reward_id goes through fmt::format.
CsvTable Achievement() {
    CsvTable t{"Achievement",
               {"achievement_id", "achievement_desc", "achievement_type", "achievement_num",
                "achievement_reward_type", "achievement_reward_num", "reward_id"},
               {"int", "text", "int", "int", "int", "double", "text"},
               {}};
    struct Chain {
        int type;
        const char* desc;
        std::vector<int> goals;
        double firstReward;
        // Factor from one goal's reward to the next, applied before rounding to fives. Neighbours
        // can therefore pay the same: the video chain starts 20, 23, 26.45, which become 20, 25,
        // 25.
        double rewardGrowth;
    };
    std::vector<int> dishGoals, levelGoals;
    // A new dish is a level above the first, which every game starts with: a ladder of 40 has
    // 39, so the last goal is all of them.
    for (int i = 1; i <= 10; ++i) dishGoals.push_back(std::min(4 * i, C::kDishLevels - 1));
    // Gives 2, 4, up to 18, all within the kPlayerLevels rows that UserInfo writes.
    for (int i = 1; i <= 9; ++i) levelGoals.push_back(2 * i);
    const std::vector<Chain> chains = {
        {1, "Watch {0} videos", GoalChain(23, 1, 1000), 20, 1.15},
        {2, "Merge dishes {0} times", GoalChain(13, 10, 5000), 50, 1.2},
        {3, "Unlock {0} new dishes", dishGoals, 100, 1.2},
        {4, "Reach level {0}", levelGoals, 40, 1.3},
    };
    for (const Chain& chain : chains) {
        for (size_t i = 0; i < chain.goals.size(); ++i) {
            // The type fills the thousands and the position the rest, so the video chain has ids
            // 1001 to 1023. Ids stay unique while a chain has fewer than 1000 goals; inserting a
            // goal in the middle shifts the ids and reward_ids after it.
            int id = chain.type * 1000 + static_cast<int>(i) + 1;
            double reward = static_cast<double>(RoundTo(chain.firstReward * std::pow(chain.rewardGrowth, i), 5));
            t.rows.push_back({I(id), chain.desc, I(chain.type), I(chain.goals[i]), I(kCash), D(reward),
                              fmt::format("achievement_{}", id)});
        }
    }
    return t;
}

// The weights add up to 100, so each reads as a percentage; changing one alone shifts the chance
// of all the others.
CsvTable BallonReward() {
    CsvTable t{"BallonReward",
               {"ballon_reward_id", "ballon_reward_type", "ballon_reward_num", "ballon_reward_weight",
                "watch_video_claim", "daily_claim_limited", "reward_id"},
               {"int", "int", "int", "int", "int", "int", "text"},
               {}};
    struct B {
        // The amount comes before the weight here, while the Box rows of OfflineBoxReward put the
        // weight first. Both are plain numbers, so a swap would compile and pass the width check
        // in Render.
        int type, num, weight, video, limit;
        const char* id;
    };
    // Free balloons are common and small; a video balloon pays about three times as much
    // and comes up about half as often.
    const B rows[] = {
        {kCoinsUnits, 10, 40, 0, 10, "ballon_coins"},     {kCash, 30, 25, 0, 8, "ballon_cash"},
        {kProfitSeconds, 600, 15, 1, 5, "ballon_income"}, {kCash, 100, 12, 1, 4, "ballon_cash_video"},
        {kFoodBox, 3, 8, 1, 3, "ballon_boxes"},
    };
    int id = 1;
    for (const B& b : rows)
        t.rows.push_back({I(id++), I(b.type), I(b.num), I(b.weight), I(b.video), I(b.limit), b.id});
    return t;
}

// Ids start at 1 to line up with the unit counts of SplitBig: one factor of 1000 is K, and 0 units
// has no row. The top dish price, about 5.7e18, needs 5 units and so uses aa.
CsvTable BigNumberUnit() {
    CsvTable t{"BigNumberUnit", {"big_number_id", "big_number_unit"}, {"int", "text"}, {}};
    std::vector<std::string> units = {"K", "M", "B", "T"};
    // Adds aa to az after the four usual letters, for 30 units in all. New units belong at the
    // end, since the position is the id that number cells refer to.
    for (char c = 'a'; c <= 'z'; ++c) units.push_back(std::string("a") + c);
    for (size_t i = 0; i < units.size(); ++i) t.rows.push_back({I(static_cast<long long>(i) + 1), units[i]});
    return t;
}

// One row per highest dish level reached, with levels and weights as parallel lists. At level 20
// the buyable top is 17 and the box top lies 2 lower, giving 13#14#15 with 45#35#20; at level 1
// the lists are 1 and 100.
CsvTable BoxFoodLevel(const std::vector<DishLevel>& ladder) {
    CsvTable t{"BoxFoodLevel",
               {"food_level", "free_food_level", "free_food_level_weight"},
               {"text", "text", "text"},
               {}};
    for (const DishLevel& d : ladder) t.rows.push_back({I(d.level), JoinHash(d.giftLevels), JoinHash(d.giftWeights)});
    return t;
}

// The type numbers belong to this table alone: 1 is buying here but watching videos in
// Achievement. Types 1 and 2 each appear twice, with a short and a long goal, so only the id tells
// rows apart.
CsvTable DailyChallenge() {
    CsvTable t{"DailyChallenge",
               {"challenge_id", "challenge_desc", "challenge_goal", "challenge_reward_type",
                "challenge_reward_num", "chanllenge_type", "reward_id"},
               {"int", "text", "int", "int", "double", "int", "text"},
               {}};
    struct Ch {
        const char* desc;
        int goal, rewardType;
        double reward;
        int type;
    };
    // Two quick goals paid in coins, three feature goals, two long goals paid in tokens.
    const Ch rows[] = {
        {"Buy {0} dishes", 30, kCoinsUnits, 20, 1},
        {"Merge dishes {0} times", 30, kCoinsUnits, 20, 2},
        {"Watch {0} videos", 5, kCash, 100, 3},
        {"Pop {0} balloons", 3, kCash, 50, 5},
        {"Spin the lucky wheel {0} times", 3, kCash, 50, 6},
        {"Merge dishes {0} times", 100, kCash, 150, 2},
        {"Buy {0} dishes", 100, kCash, 150, 1},
    };
    int id = 1;
    for (const Ch& c : rows) {
        t.rows.push_back({I(id), c.desc, I(c.goal), I(c.rewardType), D(c.reward), I(c.type),
                          fmt::format("daily_challenge_{}", id)});
        ++id;
    }
    return t;
}

CsvTable DailyCheck() {
    CsvTable t{"DailyCheck",
               {"checkin_id", "checkin_reward_type", "checkin_reward_num", "checkin_extra_reward_num", "reward_id"},
               {"int", "int", "double", "int", "text"},
               {}};
    // Odd days pay coins (10 units a day of the cycle), even days tokens (50 more every
    // other day), day seven a big token prize; a video doubles every day.
    for (int day = 1; day <= 7; ++day) {
        // Day seven is odd, so it has to be tested before the odd and even rule or it would pay
        // coins.
        int type = day == 7 ? kCash : (day % 2 == 1 ? kCoinsUnits : kCash);
        // Days 1 to 7 give 10, 50, 30, 100, 50, 150 and 1000. The integer division loses nothing,
        // because 50 * day is worked out first and is even.
        int num = day == 7 ? 1000 : (day % 2 == 1 ? 10 * day : 50 * day / 2);
        t.rows.push_back({I(day), I(type), D(num), I(num), fmt::format("checkin_{}", day)});
    }
    return t;
}

// Takes free_food_level from the same giftLevels as BoxFoodLevel, so the two tables agree. The
// speed bar falls from 100 at level 1 to 14.6 at level 40, while the profit bar climbs from 2.5 to
// 100.
CsvTable FoodBuy(const std::vector<DishLevel>& ladder) {
    CsvTable t{"FoodBuy",
               {"food_level", "food_speed_num", "food_profit_num", "quick_buy_min_food_level",
                "can_buy_food_level", "free_food_level"},
               {"int", "float", "float", "int", "int", "text"},
               {}};
    for (const DishLevel& d : ladder)
        t.rows.push_back({I(d.level), Decimal(d.speedBar, 1), Decimal(d.profitBar, 1), I(d.quickBuyMinLevel),
                          I(d.canBuyLevel), JoinHash(d.giftLevels)});
    return t;
}

// Holds the per-dish values, with profit and price each split into a mantissa cell and a unit
// cell. Those two cells must be read together, as the mantissa alone does not grow steadily from
// level to level.
CsvTable FoodInfo(const std::vector<DishLevel>& ladder) {
    CsvTable t{"FoodInfo",
               {"food_level", "food_name", "per_circle_time", "profit_per_sec_bignumber_value",
                "profit_per_sec_bignumber_unit", "merge_exp", "first_merge_exp", "food_price_bignumber_value",
                "food_price_bignumber_unit", "food_price_coefficient", "food_unlock_reward_type",
                "food_unlock_reward_num", "food_unlock_video", "reward_id"},
               {"int", "text", "float", "double", "int", "int", "int", "double", "int", "float", "int", "double",
                "int", "text"},
               {}};
    for (const DishLevel& d : ladder) {
        BigCell profit = SplitBig(d.profitPerSec);
        BigCell price = SplitBig(d.basePrice);
        // The mantissa is already exact text and goes in as it is; another pass through Decimal
        // could round it. Level 1 keeps the token type with an amount of 0, so no row has an empty
        // reward cell.
        t.rows.push_back({I(d.level), d.name, Decimal(d.cycleSeconds, 1), profit.mantissa, I(profit.units),
                          I(d.mergeExp), I(d.firstMergeExp), price.mantissa, I(price.units),
                          Decimal(d.priceCoefficient, 3), I(kCash), D(d.unlockTokens), I(d.unlockNeedsVideo ? 1 : 0),
                          fmt::format("unlock_food_{}", d.level)});
    }
    return t;
}

// The user_level column is filled with the dish level, not the player level, so there are
// kDishLevels rows. Level 1 earns 15 a second, and 30 seconds of that give 450 with 0 units.
CsvTable GoldFood(const std::vector<DishLevel>& ladder) {
    CsvTable t{"GoldFood", {"user_level", "gold_food_once_num", "gold_food_once_num_unit"}, {"int", "double", "int"}, {}};
    for (const DishLevel& d : ladder) {
        BigCell revenue = SplitBig(d.goldFoodRevenue);
        t.rows.push_back({I(d.level), revenue.mantissa, I(revenue.units)});
    }
    return t;
}

CsvTable InvestInfo() {
    CsvTable t{"InvestInfo",
               {"invest_id", "invest_name", "invest_active_type", "invest_benefit_type", "invest_period",
                "invest_benefit_num", "reward_id"},
               {"int", "text", "int", "int", "int", "double", "text"},
               {}};
    struct Inv {
        const char* name;
        int minutes;
    };
    // Periods double from ten minutes to eight hours (the first step triples); free rows pay
    // coins and video rows tokens, both growing with the period to the power 0.8 so that
    // short investments pay best per hour and long ones best per visit.
    const Inv rows[] = {{"Food Truck", 10},  {"Bakery", 30},     {"Pizzeria", 60},
                        {"Sushi Bar", 120},  {"Steakhouse", 240}, {"Grand Hotel", 480}};
    int index = 0;
    for (const Inv& inv : rows) {
        // Position alone decides whether a row is free or video, so inserting or reordering an
        // entry flips the kind and the formula of those that follow.
        bool video = index % 2 == 1;
        // Each formula is anchored at the first row of its kind: 60 tokens at 30 minutes, 10 coin
        // units at 10 minutes. Video rows come to 60, 180 and 550, free rows to 10, 40 and 125.
        double benefit = video ? static_cast<double>(RoundTo(60 * std::pow(inv.minutes / 30.0, 0.8), 5))
                               : static_cast<double>(RoundTo(10 * std::pow(inv.minutes / 10.0, 0.8), 5));
        int id = 101 + index;
        // The list is in minutes but the period column is in seconds, so ten minutes is written as
        // 600.
        t.rows.push_back({I(id), inv.name, I(video ? 1 : 0), I(video ? kCash : kCoinsUnits), I(inv.minutes * 60),
                          D(benefit), fmt::format("invest_{}", id)});
        ++index;
    }
    return t;
}

CsvTable LuckyWheel() {
    CsvTable t{"LuckyWheel",
               {"wheel_reward_id", "wheel_reward_type", "wheel_reward_num", "wheel_reward_weight", "reward_desc",
                "reward_id"},
               {"int", "int", "double", "int", "text", "text"},
               {}};
    struct Slot {
        // The tier is the power of three for the amount and the number of halvings for the weight.
        // It must stay at 4 or below, since 24 >> 5 and 16 >> 5 are both 0 and the prize could not
        // be drawn by weight.
        int type, tier;
    };
    // Each prize kind has tiers that triple the amount and halve the chance; the kinds
    // alternate around the wheel.
    const Slot slots[] = {{kCash, 0},          {kProfitSeconds, 0}, {kFoodBox, 0}, {kCash, 1},
                          {kProfitSeconds, 1}, {kFoodBox, 1},       {kCash, 2},    {kProfitSeconds, 2}};
    int id = 1;
    for (const Slot& s : slots) {
        double scale = std::pow(3, s.tier);
        // Tiers 0, 1, 2 weigh 24, 12, 6 for tokens and income, and 16, 8 for the two box tiers.
        // The total is 108, so these weights are not percentages, unlike those of BallonReward.
        int weight = 0;
        double num = 0;
        std::string desc;
        if (s.type == kCash) {
            num = 50 * scale;
            weight = 24 >> s.tier;
            desc = fmt::format("{} Tokens", num);
        } else if (s.type == kProfitSeconds) {
            num = 300 * scale;
            weight = 24 >> s.tier;
            desc = fmt::format("{} min Income", num / 60);
        } else {
            // Every type other than tokens and income lands in this branch and is described as
            // boxes, so a new prize kind needs its own branch.
            num = 2 * scale;
            weight = 16 >> s.tier;
            desc = fmt::format("{} Boxes", num);
        }
        t.rows.push_back({I(id), I(s.type), D(num), I(weight), desc, fmt::format("wheel_{}", id)});
        ++id;
    }
    return t;
}

// The table name starts in lower case, unlike the others, so a lookup by name that minds case has
// to use milestone.
CsvTable Milestone() {
    CsvTable t{"milestone",
               {"id", "food_level", "reward_type", "reward_number", "is_need_video_claim"},
               {"int", "int", "int", "double", "bool"},
               {}};
    // Every fourth dish level pays tokens, 30% more each time.
    for (int i = 1; i <= C::kDishLevels / 4; ++i) {
        // Growth is applied to the unrounded value and only the result goes to tens, so errors do
        // not pile up: 100, 130, 169, 219.7 become 100, 130, 170, 220.
        double reward = static_cast<double>(RoundTo(100 * std::pow(1.3, i - 1), 10));
        t.rows.push_back({I(i), I(4 * i), I(kCash), D(reward), "false"});
    }
    return t;
}

// The weights add up to 100: half the draws are a dish, 40 are coins and 10 are tokens. The two
// video rows together take 12.
CsvTable OfflineBoxReward() {
    CsvTable t{"OfflineBoxReward",
               {"offline_box_reward_id", "offline_box_reward_type", "offline_box_reward_type_weight",
                "offline_box_reward_num", "watch_video_claim", "daily_num_limited", "reward_id"},
               {"int", "int", "int", "double", "int", "int", "text"},
               {}};
    struct Box {
        int type, weight;
        double num;
        int video, limit;
        const char* id;
    };
    // Mostly a dish; coins and tokens in a free size and a video size worth about three times it.
    const Box rows[] = {
        {kFoodBox, 50, 1, 0, 20, "offline_dish"},         {kCoinsUnits, 30, 5, 0, 10, "offline_coins"},
        {kCoinsUnits, 10, 15, 1, 5, "offline_coins_video"}, {kCash, 8, 30, 0, 5, "offline_cash"},
        {kCash, 2, 100, 1, 2, "offline_cash_video"},
    };
    int id = 1;
    for (const Box& b : rows)
        t.rows.push_back({I(id++), I(b.type), I(b.weight), D(b.num), I(b.video), I(b.limit), b.id});
    return t;
}

CsvTable OfflineRevenue() {
    CsvTable t{"OfflineRevenue",
               {"offline_time_min", "offline_time_max", "reward_multi", "reward_video_multi", "offline_box_num"},
               {"int", "int", "float", "int", "int"},
               {}};
    // Bands from half a minute to the four-hour cap. The share of income rises with the band
    // (never falls, so a longer absence never pays less), one more box per band, and a
    // triple video offer for the long ones.
    const int edges[] = {30, 300, 1800, 3600, 7200, 14400};
    // Each band ends where the next begins, so there is one band fewer than edges and no gap
    // between them. A new edge needs a higher loop limit too. The last edge, 14400, also stands in
    // BaseConfig as offline_max_time, and the fifth band's 5 boxes match offline_box_max_num.
    for (int i = 0; i < 5; ++i) {
        // The five bands give 0.2, 0.25, 0.3, 0.35 and 0.4; the cap would hold any further band at
        // 0.4.
        double multi = std::min(0.4, 0.2 + 0.05 * i);
        t.rows.push_back({I(edges[i]), I(edges[i + 1]), Decimal(multi, 2), I(i < 3 ? 2 : 3), I(i + 1)});
    }
    return t;
}

CsvTable OnlineReward() {
    CsvTable t{"OnlineReward",
               {"online_reward_id", "online_time", "online_reward_type", "online_reward_num", "watch_video",
                "reward_id"},
               {"int", "int", "int", "double", "int", "text"},
               {}};
    // Tokens grow with the time online to the power 0.6 (the first minutes pay best); the
    // three longest need a video.
    const int minutes[] = {5, 10, 20, 30, 60, 90};
    int id = 1;
    for (int m : minutes) {
        // The six times pay 15, 25, 35, 45, 65 and 85 tokens. Eighteen times the wait, 90 minutes
        // against 5, brings less than six times the reward.
        double num = static_cast<double>(RoundTo(15 * std::pow(m / 5.0, 0.6), 5));
        // The video rule goes by position, so 30, 60 and 90 minutes need one; adding a shorter
        // time at the front would move the limit to 20 minutes.
        t.rows.push_back({I(id), I(m * 60), I(kCash), D(num), I(id > 3 ? 1 : 0), fmt::format("online_{}", id)});
        ++id;
    }
    return t;
}

CsvTable RedeemConfig() {
    CsvTable t{"RedeemConfig",
               {"redeem_id", "redeem_money_num", "redeem_coins_num", "redeem_food_level_limited", "redeem_get_limited"},
               {"int", "double", "int", "int", "int"},
               {}};
    struct R {
        double dollars;
        int foodLevel, once;
    };
    const R rows[] = {{0.15, 8, 1}, {0.5, 15, 0}, {1, 22, 0}, {5, 32, 0}};
    int id = 1;
    for (const R& r : rows)
        t.rows.push_back({I(id++), D(r.dollars), I(std::llround(r.dollars * C::kTokensPerDollar)), I(r.foodLevel),
                          I(r.once)});
    return t;
}

CsvTable UserInfo() {
    CsvTable t{"UserInfo", {"user_level", "level_up_exp"}, {"int", "int"}, {}};
    // Each row holds the experience for leaving level n, so level 1 needs 60 and level 2 needs 81,
    // rounded to 80. The last row is the step out of level kPlayerLevels.
    for (int n = 1; n <= C::kPlayerLevels; ++n) t.rows.push_back({I(n), I(LevelUpExp(n))});
    return t;
}

// The only table that hands out kGiftCard. It has no weight column, and the same type appears with
// different amounts, so the id is what identifies a row.
CsvTable SpecialReward() {
    CsvTable t{"SpecialReward",
               {"special_reward_id", "special_reward_type", "special_reward_num"},
               {"int", "int", "double"},
               {}};
    struct S {
        int type;
        double num;
    };
    const S rows[] = {{kCash, 50}, {kProfitSeconds, 600}, {kCash, 200}, {kGiftCard, 5}, {kProfitSeconds, 1800}, {kCash, 1000}};
    int id = 1;
    for (const S& s : rows) t.rows.push_back({I(id++), I(s.type), D(s.num)});
    return t;
}

// Values are text because some hold two numbers joined by #, such as 0#12, and so cannot share a
// numeric column type.
CsvTable BaseConfig() {
    CsvTable t{"BaseConfig", {"config_name", "config_value"}, {"text", "text"}, {}};
    // In the order of BaseConfigKey; the keys the game does not read carry plausible values
    // for the features they would tune.
    t.rows = {
        {"goldfood_cd", "60"},
        {"goldfood_click_times", "10"},
        {"goldfood_money_reward_times", "5"},
        {"goldfood_daily_max", "20"},
        {"free_quickbuy_max", "5"},
        {"free_food_max", "10"},
        {"luckywheel_reset_time", "0#12"},
        {"luckywheel_spin_times", "5"},
        {"luckywheel_ad_show", "4#2"},
        {"online_chest_cd", "300"},
        {"online_chest_reward_random", "30#60"},
        {"online_chest_extra_reward_num", "2"},
        {"online_chest_get_times", "10"},
        {"one_rose_exp", "10"},
        {"free_invest_video_times", "3"},
        {"speed_up_multi", "2"},
        {"speed_up_time_once", "300"},
        {"free_rose_claim_times", "3"},
        {"free_rose_claim_num", "1"},
        {"ballon_cd", "180"},
        {"offline_max_time", "14400"},
        {"offline_box_max_num", "5"},
        {"food_delete_multi", "0.3"},
        {"free_upgrade_period_times", "3"},
        {"free_upgrade_max_times", "10"},
        {"shop_unlock_user_level", "5"},
        {"challenge_unlock_user_level", "3"},
        {"goldfood_unlock_user_level", "4"},
        {"luckywheel_unlock_user_level", "6"},
        {"ballon_unlock_user_level", "4"},
        {"invest_unlock_user_level", "8"},
        {"speed_up_unlock_user_level", "2"},
        {"free_upgrade_money_multi", "2"},
        {"offline_box_drop_level", "5"},
        {"special_reward_spin_time", "5"},
        {"special_reset_time", "0"},
        {"special_ad_show", "3#1"},
    };
    return t;
}

}  // namespace

// Writes the column names, then the types, then the rows, each line ended by a newline; a table
// without rows still gives the two header lines. The result is returned only if every check
// passes, so an exception leaves no partial text.
std::string CsvTable::Render() const {
    auto line = [](const std::vector<std::string>& cells) {
        std::string text;
        for (size_t i = 0; i < cells.size(); ++i) {
            // Cells are written without quotes or escapes, so a comma or line break would split a
            // cell or a row. This also covers names and descriptions: a dish name with a comma
            // stops the whole table.
            if (cells[i].find_first_of(",\r\n") != std::string::npos)
                throw std::runtime_error("cell holds a separator: " + cells[i]);
            text += (i ? "," : "") + cells[i];
        }
        return text + "\n";
    };
    std::string text = line(columns) + line(types);
    for (const Row& row : rows) {
        // Catches a forgotten or extra cell, and names the table to find it by. It compares counts
        // only, so two swapped cells pass; the types list must be kept as long as the columns by
        // hand.
        if (row.size() != columns.size()) throw std::runtime_error(name + ": row width differs from the header");
        text += line(row);
    }
    return text;
}

// A new builder has to be called here to be part of the result. The tables are listed
// alphabetically, and using one ladder for all four dish tables keeps their levels in step.
std::vector<CsvTable> BuildAllTables() {
    const std::vector<DishLevel> ladder = BuildDishLadder();
    std::vector<CsvTable> tables = {
        Achievement(),     BallonReward(),     BaseConfig(),       BigNumberUnit(),     BoxFoodLevel(ladder),
        DailyChallenge(),  DailyCheck(),       FoodBuy(ladder),    FoodInfo(ladder),    GoldFood(ladder),
        InvestInfo(),      LuckyWheel(),       Milestone(),        OfflineBoxReward(),  OfflineRevenue(),
        OnlineReward(),    RedeemConfig(),     SpecialReward(),    UserInfo(),
    };
    return tables;
}

}  // namespace economy_gen
