// The food data: buying, merging through the plate's callback, swapping, trashing, and what a
// restart brings back.
#include "BoardHelpers.h"
#include "TableValues.h"
#include "TestWorld.h"
#include "BusRecorder.h"

#include "game/config/AutoCsvReaderManager.h"
#include "game/config/BaseConfigManager.h"
#include "game/core/windows/WindowID.h"
#include "game/economy/ExpManager.h"
#include "game/economy/GoldFoodManager.h"
#include "game/economy/MoneyDataManager.h"
#include "game/economy/ProfitManager.h"
#include "game/persistence/LocalPrefsManager.h"
#include "game/progress/TaskManager.h"
#include "game/ui/facade/GameUIUtils.h"

#include <gtest/gtest.h>

#include <cmath>
#include <iterator>
#include <random>

using Message::MessageName;
using testing_support::BusRecorder;
using testing_support::LevelOn;
using testing_support::PlaceDish;
using testing_support::Registry;
using testing_support::TestWorld;

namespace {

double Profit(int level) {
    // Levels start at 1 and rows at 0, so level 3 reads row 2. The units are left out, so results
    // may be added or compared only where the units agree.
    return AutoCsvReaderManager::Instance().FoodInfoCSVAutoModelList()[static_cast<std::size_t>(level - 1)].FoodProfitPerSec().number;
}

double TotalProfit() { return Registry().ProfitManager()->TotalProfit().number; }

double CurrentCoins() {
    BigNumber coins = Registry().MoneyDataManager()->CurrentMoney();
    // Works on a copy, so the player's balance is untouched. The amount is number x 1000^units:
    // 1.5 with units 2 is 1,500,000.
    coins.FixNumber();
    return coins.number * std::pow(1000.0, coins.units);
}

// Drops the dish on `from` onto the dish on `to`, then plays the plate's part: the merge
// animation ends and calls back with the level now on the plate.
void MergeThroughThePlate(BusRecorder& bus, int from, int to) {
    // Earlier posts are dropped so that the single MergeFood found below belongs to this merge.
    bus.Clear();
    const int level = LevelOn(from);
    Registry().FoodDataManager()->TryMergeFood(level, from, LevelOn(to), to, {}, {}, {});
    const auto merges = bus.Of(MessageName::MergeFood);
    // A fatal assertion leaves this helper but not the calling test. It also requires the helper
    // to return void.
    ASSERT_EQ(merges.size(), 1u);
    EXPECT_EQ(merges[0].Get<int>(0), to);
    // The board already holds the result by now, so this reads the raised level, not the one that
    // was dropped.
    merges[0].Get<MergeFoodCallback>(1)(LevelOn(to));
}

TEST(FoodDataManagerTest, MergeCompletesOnTheCallbackWithExperienceUnlockProfitAndTaskCount) {
    TestWorld world = TestWorld::Booted();
    BusRecorder bus{MessageName::DeleteFood, MessageName::MergeFood, MessageName::OnProfitPerSecChanged,
                    MessageName::OnUserExpChanged};
    PlaceDish(0, 3);
    PlaceDish(1, 3);
    ASSERT_DOUBLE_EQ(TotalProfit(), 2 * Profit(3));
    auto& prefs = LocalPrefsManager::Instance();
    // Placing level-3 dishes does not raise the highest level, which is why the merge into level 4
    // counts as a first one.
    ASSERT_EQ(prefs.MaxFoodLevel(), 1);

    // Drops the posts made while placing the dishes, so the counts below concern the merge alone.
    bus.Clear();
    Registry().FoodDataManager()->TryMergeFood(3, 0, 3, 1, {}, {}, {});
    // The board, the highest level, the experience and the counts are saved at once, in one
    // commit; what the player sees (profit, experience, the unlock window) waits.
    EXPECT_EQ(LevelOn(0), 0);
    EXPECT_EQ(LevelOn(1), 4);
    EXPECT_EQ(prefs.OwnedFoodDic().count("0"), 0u);
    EXPECT_EQ(prefs.OwnedFoodDic().at("1").FoodLevel, 4);
    testing_support::ExpectFreePlatesMatchBoard();
    ASSERT_EQ(bus.Count(MessageName::DeleteFood), 1u);
    EXPECT_EQ(bus.Of(MessageName::DeleteFood)[0].Get<int>(0), 0);
    // The profit still shows the two level-3 dishes although the board already holds one of level
    // 4; the callback brings it up to date.
    EXPECT_DOUBLE_EQ(TotalProfit(), 2 * Profit(3));
    // The manager's experience is what the player sees and the prefs hold what is saved. Between
    // the merge and the callback they differ on purpose: 0 here, the first-merge experience there.
    EXPECT_EQ(Registry().ExpManager()->CurrentUserExp(), 0);
    const auto& level4 = testing_support::FoodRow(4);
    EXPECT_EQ(prefs.MaxFoodLevel(), 4);
    EXPECT_EQ(prefs.CurrentUserExp(), level4.first_merge_exp);
    EXPECT_EQ(prefs.TotalMergeTimes(), 1);
    EXPECT_EQ(bus.Count(MessageName::OnUserExpChanged), 0u);
    EXPECT_EQ(bus.Count(MessageName::OnProfitPerSecChanged), 0u);
    EXPECT_FALSE(GameUIUtils::HasShowWindow(WindowID::UnlockFoodView));

    const auto merges = bus.Of(MessageName::MergeFood);
    ASSERT_EQ(merges.size(), 1u);
    EXPECT_EQ(merges[0].Get<int>(0), 1);
    // Stands in for the end of the plate's animation, with 4 as the level now on the plate.
    merges[0].Get<MergeFoodCallback>(1)(4);

    // A new highest level: first-merge experience, the gold food follows the new level.
    EXPECT_EQ(prefs.MaxFoodLevel(), 4);
    // The shown value catches up with the saved one. A callback that added the experience again
    // would give twice this amount.
    EXPECT_EQ(Registry().ExpManager()->CurrentUserExp(), level4.first_merge_exp);
    // Number and units are compared separately, because equal numbers with different units are
    // different amounts.
    EXPECT_DOUBLE_EQ(Registry().GoldFoodManager()->OnceClickRevenue().number, testing_support::GoldFoodRevenue(4).number);
    EXPECT_EQ(Registry().GoldFoodManager()->OnceClickRevenue().units, testing_support::GoldFoodRevenue(4).units);
    EXPECT_DOUBLE_EQ(TotalProfit(), Profit(4));
    EXPECT_EQ(bus.Count(MessageName::OnProfitPerSecChanged), 1u);
    EXPECT_EQ(bus.Count(MessageName::OnUserExpChanged), 1u);
    EXPECT_TRUE(GameUIUtils::HasShowWindow(WindowID::UnlockFoodView));
    EXPECT_EQ(Registry().TaskManager()->SaveModel().MergeTimes, 1);
    // Still 1: the merge was counted when it was saved, and the callback must not count it again.
    EXPECT_EQ(prefs.TotalMergeTimes(), 1);

    // The same level again is a plain merge.
    PlaceDish(5, 3);
    PlaceDish(6, 3);
    MergeThroughThePlate(bus, 5, 6);
    // The second level-4 dish earns merge_exp, not first_merge_exp, because level 4 has been
    // reached before.
    EXPECT_EQ(Registry().ExpManager()->CurrentUserExp(), level4.first_merge_exp + level4.merge_exp);
    EXPECT_EQ(prefs.MaxFoodLevel(), 4);
    EXPECT_EQ(prefs.TotalMergeTimes(), 2);
    EXPECT_DOUBLE_EQ(TotalProfit(), 2 * Profit(4));
}

TEST(FoodDataManagerTest, TwoMergesWhoseAnimationsEndInTheOtherOrderShowTheSavedExperience) {
    TestWorld world = TestWorld::Booted();
    BusRecorder bus{MessageName::MergeFood};
    // With the highest level already at 5, neither merge into level 4 is a first one, so both earn
    // plain merge experience and open no new level.
    LocalPrefsManager::Instance().SetMaxFoodLevel(5);
    for (int pos = 0; pos < 4; ++pos) PlaceDish(pos, 3);
    Registry().FoodDataManager()->TryMergeFood(3, 0, 3, 1, {}, {}, {});
    Registry().FoodDataManager()->TryMergeFood(3, 2, 3, 3, {}, {}, {});
    const auto merges = bus.Of(MessageName::MergeFood);
    ASSERT_EQ(merges.size(), 2u);
    // Read before any callback: both merges are already saved, 2 points each.
    const int saved = LocalPrefsManager::Instance().CurrentUserExp();
    EXPECT_EQ(saved, 4) << "two plain level-4 merges";
    // The later merge finishes first. If a callback put back the total as it stood at its own
    // merge, the older one, running last, would show 2 instead of 4.
    merges[1].Get<MergeFoodCallback>(1)(4);
    merges[0].Get<MergeFoodCallback>(1)(4);
    EXPECT_EQ(Registry().ExpManager()->CurrentUserExp(), saved);
}

TEST(FoodDataManagerTest, UnequalOrTopLevelDishesSwapWithoutProfitChange) {
    TestWorld world = TestWorld::Booted();
    BusRecorder bus{MessageName::ChangeFoodPos, MessageName::MergeFood, MessageName::OnProfitPerSecChanged};
    // Nothing lies above the top level, so two equal dishes there have to swap instead of merging.
    const int top = Registry().FoodDataManager()->FoodLevelCount();
    PlaceDish(2, 2);
    PlaceDish(9, 5);
    PlaceDish(3, top);
    PlaceDish(4, top);
    const double profit = TotalProfit();
    bus.Clear();

    // Three different points, so that a flight with its ends mixed up cannot pass.
    const engine::Vector3 dragStart{1, 1}, released{2, 2}, target{3, 3};
    Registry().FoodDataManager()->TryMergeFood(2, 2, 5, 9, dragStart, released, target);
    EXPECT_EQ(LevelOn(2), 5);
    EXPECT_EQ(LevelOn(9), 2);
    // The position inside the dish has to follow the swap as well as the plate it is stored under.
    EXPECT_EQ(Registry().FoodDataManager()->GetFoodInPlateInfo(9)->PlatePos, 9);
    const auto flights = bus.Of(MessageName::ChangeFoodPos);
    ASSERT_EQ(flights.size(), 2u);
    // The dragged dish comes first: it flies to plate 9 from where it was released to the target.
    // The displaced dish then goes to plate 2, from the target to where the drag began.
    EXPECT_EQ(flights[0].Get<int>(0), 9);
    EXPECT_EQ(flights[0].Get<engine::Vector3>(2), released);
    EXPECT_EQ(flights[0].Get<engine::Vector3>(3), target);
    EXPECT_EQ(flights[1].Get<int>(0), 2);
    EXPECT_EQ(flights[1].Get<engine::Vector3>(2), target);
    EXPECT_EQ(flights[1].Get<engine::Vector3>(3), dragStart);

    Registry().FoodDataManager()->TryMergeFood(top, 3, top, 4, {}, {}, {});
    // The recorder was not cleared after the first swap, so this is two flights for each of two
    // swaps.
    EXPECT_EQ(bus.Count(MessageName::ChangeFoodPos), 4u) << "two top-level dishes swap";
    EXPECT_EQ(bus.Count(MessageName::MergeFood), 0u);
    EXPECT_EQ(bus.Count(MessageName::OnProfitPerSecChanged), 0u);
    EXPECT_DOUBLE_EQ(TotalProfit(), profit);
    testing_support::ExpectFreePlatesMatchBoard();
}

TEST(FoodDataManagerTest, DropOnAStaleOrEmptyPlateChangesNothing) {
    TestWorld world = TestWorld::Booted();
    PlaceDish(0, 3);
    PlaceDish(1, 3);
    const auto before = LocalPrefsManager::Instance().OwnedFoodDic();
    // The levels passed in are the caller's view of the board. Where that view disagrees with the
    // real plates, the drop is ignored, and the saved board stays equal to the copy taken above.
    Registry().FoodDataManager()->TryMergeFood(3, 0, 3, 7, {}, {}, {});  // plate 7 is empty
    Registry().FoodDataManager()->TryMergeFood(2, 0, 3, 1, {}, {}, {});  // plate 0 holds level 3
    Registry().FoodDataManager()->TryMergeFood(3, 0, 3, 0, {}, {}, {});  // onto itself
    EXPECT_EQ(LocalPrefsManager::Instance().OwnedFoodDic(), before);
    testing_support::ExpectFreePlatesMatchBoard();
}

TEST(FoodDataManagerTest, PricesGrowWithPurchasesAndTrashRefundsAShareOfTheCurrentPrice) {
    TestWorld world = TestWorld::Booted();
    auto& food = *Registry().FoodDataManager();
    // The starting coins (15,000, the game's own) buy two of the cheapest dish.
    const double base = testing_support::FoodRow(1).FoodOriginPrice().number;
    const double k = testing_support::FoodRow(1).food_price_coefficient;
    // Guards the plain arithmetic below, which uses the number and leaves out the units.
    ASSERT_EQ(testing_support::FoodRow(1).FoodOriginPrice().units, 0);
    ASSERT_LE(base + base * k, 15000);
    EXPECT_DOUBLE_EQ(food.GetFoodPrice(1).number, base);
    food.BuyFoodByLevel(1, false);
    food.BuyFoodByLevel(1, false);
    // After n purchases the price is base x k^n. The two purchases made here cost base and base x
    // k.
    EXPECT_NEAR(food.GetFoodPrice(1).number, base * std::pow(k, 2), 1e-6) << "the third purchase costs base x k^2";
    EXPECT_NEAR(CurrentCoins(), 15000 - base - base * k, 1e-6);
    EXPECT_EQ(food.FoodTradeRecord().at("1"), 2);
    EXPECT_EQ(Registry().TaskManager()->SaveModel().PurchaseFoodTimes, 2);
    EXPECT_DOUBLE_EQ(TotalProfit(), 2 * Profit(1));

    BusRecorder bus{MessageName::OnFoodRecycleInTrash, MessageName::DeleteFood};
    // Both dishes are level 1, so it does not matter which of them comes first.
    const int pos = food.OwnedFoodDic().begin()->second.PlatePos;
    const double coinsBefore = CurrentCoins();
    // Worked out before the deletion, from the price the next purchase would cost (base x k^2) and
    // not from what was paid for the dish.
    const double refund = food.GetFoodPrice(1).number * BaseConfigManager::Instance().DeleteFoodMulti();
    food.DeleteFood(pos, true);
    EXPECT_NEAR(CurrentCoins() - coinsBefore, refund, 1e-6);
    ASSERT_EQ(bus.Count(MessageName::OnFoodRecycleInTrash), 1u);
    EXPECT_NEAR(bus.Of(MessageName::OnFoodRecycleInTrash)[0].Get<BigNumber>(0).number, refund, 1e-6);
    EXPECT_DOUBLE_EQ(TotalProfit(), Profit(1));
    testing_support::ExpectFreePlatesMatchBoard();

    // The plate is empty by now, so the second call ends in a log line saying that this food is
    // not owned.
    food.DeleteFood(pos, true);
    EXPECT_TRUE(world.log().Contains("不拥有此食物，请检查调用"));
}

TEST(FoodDataManagerTest, TheProfitIsTheBoardsWhateverCameAndWentAndNothingOnceItIsEmpty) {
    // Random boards of dishes far apart in size, changed by merges and trashing, then emptied:
    // a running total would keep rounding left over from the big dishes.
    for (unsigned seed = 1; seed <= 20; ++seed) {
        // Names the seed in a failure message, so that the failing sequence can be run again.
        SCOPED_TRACE("seed " + std::to_string(seed));
        TestWorld world = TestWorld::Booted();
        auto& food = *Registry().FoodDataManager();
        std::mt19937 random(seed);
        // Stops one short of the top so that a placed dish can still be merged. Merges can reach
        // the top level, hence the level condition further down.
        std::uniform_int_distribution<int> level(1, food.FoodLevelCount() - 1);
        BusRecorder bus{MessageName::MergeFood};
        for (int round = 0; round < 40; ++round) {
            const auto& free = Registry().PlateManager()->EmptyPlateList();
            // While a plate is free, about two rounds in three add a dish; the others merge or
            // trash one. With no dish on the board such a round does nothing.
            if (!free.empty() && random() % 3 != 0) {
                PlaceDish(free[random() % free.size()], level(random));
            } else if (!food.OwnedFoodDic().empty()) {
                auto it = food.OwnedFoodDic().begin();
                std::advance(it, random() % food.OwnedFoodDic().size());
                // Position and level are copied out first, because the merge or deletion below
                // changes the map the iterator points into.
                const int pos = it->second.PlatePos;
                const int dishLevel = it->second.FoodLevel;
                // Now and then a twin on a free plate to merge with; otherwise into the trash.
                if (!free.empty() && dishLevel < food.FoodLevelCount() && random() % 2 == 0) {
                    const int twin = free[random() % free.size()];
                    PlaceDish(twin, dishLevel);
                    // Runs the callback too, so the profit is up to date when it is compared
                    // below.
                    MergeThroughThePlate(bus, twin, pos);
                } else {
                    food.DeleteFood(pos, true);
                }
            }
            // The expected sum is built afresh from the board each round, with units applied, and
            // so carries no rounding over from earlier rounds.
            double expected = 0;
            for (const auto& [key, dish] : food.OwnedFoodDic()) {
                BigNumber p = AutoCsvReaderManager::Instance().FoodInfoCSVAutoModelList()[static_cast<std::size_t>(dish.FoodLevel - 1)].FoodProfitPerSec();
                p.FixNumber();
                expected += p.number * std::pow(1000.0, p.units);
            }
            BigNumber total;
            // Copied before FixNumber so that the manager's own total is not altered by the test.
            total.SetNumber(Registry().ProfitManager()->TotalProfit());
            total.FixNumber();
            // The tolerance is relative, one part in a billion, since totals differ widely in
            // size. With an empty board it becomes 0 and the total must be exactly zero.
            ASSERT_NEAR(total.number * std::pow(1000.0, total.units), expected, expected * 1e-9);
        }
        while (!food.OwnedFoodDic().empty()) food.DeleteFood(food.OwnedFoodDic().begin()->second.PlatePos, true);
        const BigNumber& total = Registry().ProfitManager()->TotalProfit();
        // An exact comparison on purpose: a tiny remainder left by subtracting large profits would
        // fail here, and so would a zero that kept its old units.
        EXPECT_EQ(total.number, 0.0) << "units " << total.units;
        EXPECT_EQ(total.units, 0);
    }
}

TEST(FoodDataManagerTest, BuyingWithoutCoinsOrPlatesChargesNothing) {
    TestWorld world = TestWorld::Booted();
    auto& food = *Registry().FoodDataManager();
    // Takes away the whole balance, so that the price is the reason for the refusal while every
    // plate is still free.
    Registry().MoneyDataManager()->MinusMoney(Registry().MoneyDataManager()->CurrentMoney());
    food.BuyFoodByLevel(1, false);
    EXPECT_TRUE(world.log().Contains("购买食物货币不足，请检查上层调用"));
    EXPECT_TRUE(food.OwnedFoodDic().empty());
    EXPECT_EQ(CurrentCoins(), 0) << "coins never go below zero";

    BigNumber plenty;
    // Now the reverse: coins in plenty and all 15 plates taken, so the lack of a plate is what
    // stops the purchase.
    plenty.SetNumber(1e9);
    Registry().MoneyDataManager()->AddMoney(plenty);
    for (int pos = 0; pos < 15; ++pos) PlaceDish(pos, 1);
    const double coins = CurrentCoins();
    food.BuyFoodByLevel(1, false);
    // Compared exactly, since a refused purchase must not touch the coins, not even by charging
    // and refunding.
    EXPECT_EQ(CurrentCoins(), coins);
    // No trade entry either, as one would raise the price of the next dish.
    EXPECT_EQ(food.FoodTradeRecord().count("1"), 0u);
}

TEST(FoodDataManagerTest, RestartRestoresBoardTradeRecordHighestLevelAndProfit) {
    TestWorld world = TestWorld::Booted();
    auto* food = Registry().FoodDataManager();
    // The fixed plates first: bought dishes land on random free plates.
    PlaceDish(14, 3);
    PlaceDish(13, 3);
    for (int i = 0; i < 4; ++i) food->BuyFoodByLevel(1, false);
    BusRecorder bus{MessageName::MergeFood};
    // Leaves a level-4 dish on plate 13, frees plate 14 and sets the highest level to 4, which the
    // restart has to bring back.
    MergeThroughThePlate(bus, 14, 13);
    // These are copies, so they survive the restart that replaces the managers.
    const auto board = food->OwnedFoodDic();
    const auto trades = food->FoodTradeRecord();
    const auto free = Registry().PlateManager()->EmptyPlateList();
    const double profit = TotalProfit();

    world.Restart();
    // Fetched again because the old pointer belongs to the managers from before the restart.
    food = Registry().FoodDataManager();
    EXPECT_EQ(food->OwnedFoodDic(), board);
    EXPECT_EQ(food->FoodTradeRecord(), trades);
    EXPECT_EQ(LocalPrefsManager::Instance().MaxFoodLevel(), 4);
    EXPECT_DOUBLE_EQ(TotalProfit(), profit);
    // Worked out from the table as well, so a profit that was already wrong before the restart
    // cannot pass by matching itself.
    EXPECT_DOUBLE_EQ(TotalProfit(), 4 * Profit(1) + Profit(4));
    auto restoredFree = Registry().PlateManager()->EmptyPlateList();
    auto expectedFree = free;
    // Both lists are sorted because which plates are free matters here, not the order they are
    // listed in.
    std::sort(restoredFree.begin(), restoredFree.end());
    std::sort(expectedFree.begin(), expectedFree.end());
    EXPECT_EQ(restoredFree, expectedFree);
    testing_support::ExpectFreePlatesMatchBoard();
}

TEST(FoodDataManagerTest, MovingADishFreesItsPlateAndKeepsProfit) {
    TestWorld world = TestWorld::Booted();
    BusRecorder bus{MessageName::DeleteFood, MessageName::MoveFoodToPlate};
    PlaceDish(0, 2);
    const double profit = TotalProfit();
    // The arguments are the plate left, the plate taken and the dish's level.
    Registry().FoodDataManager()->MoveFood(0, 8, 2);
    EXPECT_EQ(LevelOn(0), 0);
    EXPECT_EQ(LevelOn(8), 2);
    // The same dish is still on the board, so the move must neither drop its profit nor count it
    // twice.
    EXPECT_DOUBLE_EQ(TotalProfit(), profit);
    ASSERT_EQ(bus.Count(MessageName::MoveFoodToPlate), 1u);
    EXPECT_EQ(bus.Of(MessageName::MoveFoodToPlate)[0].Get<int>(0), 8);
    testing_support::ExpectFreePlatesMatchBoard();
}

}  // namespace
