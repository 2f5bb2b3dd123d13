// Cash amounts printed in thousands like the coin amounts.
#include "game/features/reward/RewardText.h"

#include <gtest/gtest.h>

namespace {

// Compares the printed text of doubles: commas go in only left of the point, a minus stays in
// front, and 0.1 + 0.2, stored slightly above 0.3, must print as 0.3.
TEST(RewardTextTest, GroupedDecimalGroupsTheWholePartOnly) {
    const struct {
        double value;
        const char* text;
    } cases[] = {
        {0, "0"},         {0.5, "0.5"},           {999, "999"},         {1000, "1,000"},
        {12345.5, "12,345.5"}, {1234567, "1,234,567"}, {-1000, "-1,000"}, {0.1 + 0.2, "0.3"},
    };
    for (const auto& c : cases) EXPECT_EQ(RewardText::GroupedDecimal(c.value), c.text) << c.value;
}

}  // namespace
