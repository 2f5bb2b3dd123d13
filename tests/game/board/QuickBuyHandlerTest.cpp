// The quick-buy choice: the top level unless a lower one is cheaper by more than its weight.
#include "BoardHelpers.h"
#include "TestWorld.h"

#include "game/board/QuickBuyHandler.h"
#include "game/economy/MoneyDataManager.h"
#include "game/persistence/LocalPrefsManager.h"

#include <gtest/gtest.h>

#include <map>

using testing_support::PlaceDish;
using testing_support::Registry;
using testing_support::TestWorld;

namespace {

// Holds one row of the choice table. Each level from low to canBuy needs an entry in prices,
// because the lookup uses at(), which throws for a level that has none.
struct ChoiceCase {
    const char* what;
    int canBuy;
    int low;
    std::map<int, double> prices;
    int expected;
};

TEST(QuickBuyHandlerTest, ChoiceTable) {
    // The margins are narrow on purpose. With canBuy 6, level 4 at 820 weighs 820 x 1.2155 =
    // 996.7, which beats 1000 but loses to level 5 at 900 x 1.1025 = 992.25, so the fourth and
    // fifth rows differ only in level 5's price.
    const ChoiceCase cases[] = {
        {"one level to choose from", 3, 3, {{3, 500}}, 3},
        {"900 x 1.05^2 = 992.25 beats 1000", 5, 4, {{5, 1000}, {4, 900}}, 4},
        {"960 x 1.05^2 = 1058.4 loses to 1000", 5, 4, {{5, 1000}, {4, 960}}, 5},
        {"two below the top weighs 1.05^4", 6, 4, {{6, 1000}, {5, 960}, {4, 820}}, 4},
        {"the weight grows faster than the price falls", 6, 4, {{6, 1000}, {5, 900}, {4, 820}}, 5},
        {"units count", 5, 4, {{5, 1e9}, {4, 5e8}}, 4},
        {"a far lower level needs 1.05^8", 4, 1, {{4, 1000}, {3, 1000}, {2, 1000}, {1, 670}}, 1},
    };
    for (const auto& c : cases) {
        // The price function is passed in, so the choice is tested without booting the game or
        // reading the food table.
        const int chosen = QuickBuyHandler::ChooseQuickBuyLevel(c.canBuy, c.low, [&](int level) {
            BigNumber price;
            price.SetNumber(c.prices.at(level));
            return price;
        });
        EXPECT_EQ(chosen, c.expected) << c.what;
    }
}

TEST(QuickBuyHandlerTest, BuysTheChosenLevelOnlyWithCoinsAndAFreePlate) {
    TestWorld world;
    LocalPrefsManager::Instance().SetMaxFoodLevel(6);  // can buy up to level 3
    world.Boot();
    QuickBuyHandler handler;
    // Base prices 1500, 3600, 8640: level 1 weighted 1500 x 1.05^4 still undercuts 3600 x 1.05^2.
    EXPECT_EQ(handler.CurrentQuickBuyLevel(), 1);
    EXPECT_EQ(handler.QuickBuy(), QuickBuyHandler::QuickBuyResult::Bought);
    EXPECT_EQ(Registry().FoodDataManager()->OwnedFoodDic().size(), 1u);

    // The dish just bought already holds a plate, so only plates without a dish are filled.
    for (int pos = 0; pos < 15; ++pos) {
        if (!Registry().FoodDataManager()->GetFoodInPlateInfo(pos)) PlaceDish(pos, 1);
    }
    const BigNumber before = Registry().MoneyDataManager()->CurrentMoney();
    EXPECT_EQ(handler.QuickBuy(), QuickBuyHandler::QuickBuyResult::NoEmptyPlate);
    EXPECT_TRUE(Registry().MoneyDataManager()->CurrentMoney().Equals(before));

    // A plate is freed before the coins are taken, so the refusal can only come from the empty
    // balance.
    Registry().FoodDataManager()->DeleteFood(0, true);
    Registry().MoneyDataManager()->MinusMoney(Registry().MoneyDataManager()->CurrentMoney());
    EXPECT_EQ(handler.QuickBuy(), QuickBuyHandler::QuickBuyResult::NotEnoughMoney);
    // Plate 0 was the only free one, so finding it still empty shows that the refused purchase
    // placed nothing.
    EXPECT_EQ(Registry().FoodDataManager()->GetFoodInPlateInfo(0), nullptr);
}

}  // namespace
