// The lucky wheel's odds and pick: the chance of every slot comes from the weight list the pick
// draws from, rounded to tenths of a percent that add up to 100; a slot of weight 0 or less never
// comes up and shows 0.
#include "game/core/utils/RandomUtil.h"
#include "game/rewards/TurnTableHandler.h"

#include <gtest/gtest.h>

#include <map>
#include <numeric>
#include <vector>

namespace {

std::vector<LuckyWheelCSVAutoModel> Rows(const std::vector<int>& weights) {
    std::vector<LuckyWheelCSVAutoModel> rows;
    for (std::size_t i = 0; i < weights.size(); ++i) {
        LuckyWheelCSVAutoModel row;
        row.wheel_reward_id = static_cast<int>(i) + 1;
        row.wheel_reward_weight = weights[i];
        rows.push_back(row);
    }
    return rows;
}

TEST(WheelOddsTest, ChancesInTenthsFollowTheWeightsAndAddUpToAHundredPercent) {
    struct Case {
        std::vector<int> weights;
        std::vector<int> tenths;
    };
    const Case cases[] = {
        {{24, 24, 16, 12, 12, 8, 6, 6}, {222, 222, 148, 111, 111, 74, 56, 56}},
        {{1, 1, 1}, {334, 333, 333}},        // the spare tenth goes to the first of equal remainders
        {{5, 0, -4, 5}, {500, 0, 0, 500}},  // weight 0 or less: never, and not part of the total
        {{0, 0, -1}, {0, 0, 0}},            // nothing can come up: every slot 0, no hundred
        {{7}, {1000}},
    };
    for (const Case& c : cases) {
        const std::vector<int> tenths = TurnTableHandler::ChanceTenths(Rows(c.weights));
        EXPECT_EQ(tenths, c.tenths);
    }
    EXPECT_EQ(TurnTableHandler::PercentText(222), "22.2%");
    EXPECT_EQ(TurnTableHandler::PercentText(0), "0.0%");
    EXPECT_EQ(TurnTableHandler::PercentText(1000), "100.0%");
}

TEST(WheelOddsTest, TenThousandDrawsOfTheRealPickLandWithinOnePercentOfTheShownChances) {
    const auto rows = Rows({24, 24, 16, 12, 12, 8, 6, 6, 0, -5});
    const auto list = TurnTableHandler::WeightList(rows);
    const std::vector<double> chances = RandomUtil::GetChancesByWeight(list);
    RandomUtil::Seed(20261231);
    constexpr int kDraws = 10000;
    std::map<int, int> drawn;
    for (int i = 0; i < kDraws; ++i) ++drawn[RandomUtil::GetRandomNumberByWeight(list)];
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const double share = static_cast<double>(drawn[rows[i].wheel_reward_id]) / kDraws;
        EXPECT_NEAR(share, chances[i], 0.01) << "slot " << rows[i].wheel_reward_id;
    }
    EXPECT_EQ(drawn[9] + drawn[10], 0) << "slots of weight 0 or less never come up";
    EXPECT_NEAR(std::accumulate(chances.begin(), chances.end(), 0.0), 1.0, 1e-12);
}

}  // namespace
