// Coins, cash, tokens and the player level: start values, saving, and the level-up rule.
#include "BusRecorder.h"
#include "TableValues.h"
#include "TestWorld.h"

#include "game/economy/CashDataManager.h"
#include "game/economy/ExpManager.h"
#include "game/economy/MoneyDataManager.h"
#include "game/economy/TicketManager.h"
#include "game/persistence/LocalPrefsManager.h"
#include "game/registry/InstanceManager.h"

#include "game/ui/facade/GameUIUtils.h"

#include <gtest/gtest.h>

#include <cmath>

using Message::MessageName;
using testing_support::BusRecorder;
using testing_support::TestWorld;

namespace {

InstanceManager& Registry() { return InstanceManager::Instance(); }

// SetNumber balances, so Amount(2e6) is 2000 at units 1, not 2e6 at units 0.
BigNumber Amount(double value) {
    BigNumber n;
    n.SetNumber(value);
    return n;
}

// The experience need comes from the level table through the helper, so a changed table does not
// break this test.
TEST(CurrencyManagerTest, FreshStoreStartsWithFifteenThousandCoinsAndLevelOne) {
    TestWorld world = TestWorld::Booted();
    const BigNumber& coins = Registry().MoneyDataManager()->CurrentMoney();
    EXPECT_DOUBLE_EQ(coins.number, 15000);
    EXPECT_EQ(coins.units, 0);
    EXPECT_EQ(Registry().CashDataManager()->CurrentOwnedCash(), 0);
    EXPECT_EQ(Registry().TicketManager()->CurrentOwnedTicket(), 0);
    EXPECT_EQ(Registry().ExpManager()->CurrentUserLevel(), 1);
    EXPECT_EQ(Registry().ExpManager()->CurrentUserExp(), 0);
    EXPECT_EQ(Registry().ExpManager()->CurrentLevelUpExp(), testing_support::LevelUpExp(1));
}

TEST(CurrencyManagerTest, BalancesAreSavedAtEveryChangeAndSurviveARestart) {
    TestWorld world = TestWorld::Booted();
    // Created after the boot, so the counts further down cover only the changes made in this test.
    BusRecorder bus{MessageName::OnMoneyChanged, MessageName::OnCashChanged, MessageName::OnTicketChanged};
    BigNumber& scratch = Registry().MoneyDataManager()->CurrentMoney();
    EXPECT_EQ(&scratch, &Registry().MoneyDataManager()->CurrentMoney()) << "every read hands out the same scratch object";
    scratch.SetNumber(1);
    EXPECT_DOUBLE_EQ(Registry().MoneyDataManager()->CurrentMoney().number, 15000) << "changing it leaves the balance";

    // 15000 + 2000000 = 2015000, that is 2015 at units 1. The result is kept by value, so it can
    // still be compared after the restart.
    const BigNumber after = Registry().MoneyDataManager()->AddMoney(Amount(2e6));
    EXPECT_DOUBLE_EQ(after.number, 2015);
    EXPECT_EQ(after.units, 1);
    // Cash goes 0 + 12.5 - 2.5 = 10. The three refused deductions in between must leave 12.5
    // untouched, and only the two that succeed post a change.
    Registry().CashDataManager()->AddOwnedCash(12.5, "r");
    EXPECT_FALSE(Registry().CashDataManager()->MinusOwnedCash(20)) << "more than the balance";
    // A negative deduction would pay, a NaN one would poison the balance: both refused.
    EXPECT_FALSE(Registry().CashDataManager()->MinusOwnedCash(-5));
    EXPECT_FALSE(Registry().CashDataManager()->MinusOwnedCash(std::nan("")));
    EXPECT_DOUBLE_EQ(Registry().CashDataManager()->CurrentOwnedCash(), 12.5);
    EXPECT_TRUE(Registry().CashDataManager()->MinusOwnedCash(2.5));
    // Tokens go to 3, refuse a spend of 5, go to 5 and then spend all of them: a spend equal to
    // the balance is allowed. That makes three posted changes.
    Registry().TicketManager()->AddOwnedTicket(3);
    EXPECT_FALSE(Registry().TicketManager()->MinusOwnedTicket(5));
    Registry().TicketManager()->AddOwnedTicket(2);
    EXPECT_TRUE(Registry().TicketManager()->MinusOwnedTicket(5));
    EXPECT_EQ(bus.Count(MessageName::OnMoneyChanged), 1u);
    EXPECT_EQ(bus.Count(MessageName::OnCashChanged), 2u);
    EXPECT_EQ(bus.Count(MessageName::OnTicketChanged), 3u) << "a refused spend posts nothing";

    // Nothing is saved explicitly before this, so the balances below prove that each change was
    // stored when it was made.
    world.Restart();
    EXPECT_TRUE(Registry().MoneyDataManager()->CurrentMoney().Equals(after));
    EXPECT_DOUBLE_EQ(Registry().CashDataManager()->CurrentOwnedCash(), 10) << "a refused deduction changes nothing";
    EXPECT_EQ(Registry().TicketManager()->CurrentOwnedTicket(), 0);
}

TEST(CurrencyManagerTest, SpendingMoreThanTheBalanceLeavesZeroNeverADebt) {
    TestWorld world;
    BigNumber debt;
    debt.SetNumber(-500);
    // Written before Boot, so the managers start from the damaged value. SetNumber lets it
    // through, since only large positive mantissas are moved.
    LocalPrefsManager::Instance().SetOwnedMoeny(debt);
    world.Boot();
    EXPECT_EQ(Registry().MoneyDataManager()->CurrentMoney().number, 0) << "a damaged negative balance reads as 0";
    Registry().MoneyDataManager()->AddMoney(Amount(100));
    // 100 - 500 stops at 0. Overspending is not refused here, unlike with cash and tokens, so a
    // caller that must not underpay has to ask IsMoneyEnough first.
    Registry().MoneyDataManager()->MinusMoney(Amount(500));
    EXPECT_EQ(Registry().MoneyDataManager()->CurrentMoney().number, 0);
    EXPECT_FALSE(Registry().MoneyDataManager()->IsMoneyEnough(Amount(1)));
    // Enough means greater or equal, so a price of 0 can be paid from an empty balance.
    EXPECT_TRUE(Registry().MoneyDataManager()->IsMoneyEnough(Amount(0)));
}

// A call takes off at most one level's need. From level 1 the first call uses up the first need
// and keeps second + 10, already enough for level 3, but the level stays at 2 until the next call.
TEST(CurrencyManagerTest, ExperienceRaisesAtMostOneLevelPerCallAndKeepsTheRest) {
    TestWorld world = TestWorld::Booted();
    BusRecorder bus{MessageName::OnUserLevelChanged, MessageName::OnUserExpChanged};
    auto& exp = *Registry().ExpManager();
    // Enough for two levels and 10 over: the second level waits for the next call.
    const int first = testing_support::LevelUpExp(1), second = testing_support::LevelUpExp(2);
    exp.AddExp(first + second + 10);
    EXPECT_EQ(exp.CurrentUserLevel(), 2);
    EXPECT_EQ(exp.CurrentUserExp(), second + 10);
    // An ASSERT, because the next line reads the first recorded message and would go past the end
    // if there were none.
    ASSERT_EQ(bus.Count(MessageName::OnUserLevelChanged), 1u);
    EXPECT_EQ(bus.Of(MessageName::OnUserLevelChanged)[0].Get<int>(0), -1);
    EXPECT_TRUE(GameUIUtils::HasShowWindow(WindowID::LevelUpView));
    // Adding nothing is enough to run the level check again: the waiting second need is taken off
    // and 10 remain.
    exp.AddExp(0);
    EXPECT_EQ(exp.CurrentUserLevel(), 3);
    EXPECT_EQ(exp.CurrentUserExp(), 10);
    // One message per call, also when the call raises the level.
    EXPECT_EQ(bus.Count(MessageName::OnUserExpChanged), 2u);

    // The registry is asked again after the restart; the exp reference taken before it is not used
    // any more.
    world.Restart();
    EXPECT_EQ(Registry().ExpManager()->CurrentUserLevel(), 3);
    EXPECT_EQ(Registry().ExpManager()->CurrentUserExp(), 10);
}

// At the top level a full bar neither raises the level nor grows: after twice the need has been
// added, the experience still equals the need.
TEST(CurrencyManagerTest, TheLastLevelOfTheTableIsTheTop) {
    TestWorld world;
    const int top = testing_support::TopPlayerLevel();
    // The level must be stored before Boot for the manager to start with it.
    LocalPrefsManager::Instance().SetUserLevel(top);
    world.Boot();
    auto& exp = *Registry().ExpManager();
    const int need = exp.CurrentLevelUpExp();
    ASSERT_GT(need, 0);
    exp.AddExp(need);
    exp.AddExp(need);  // twice the need, in two calls: a table may need over a third of INT_MAX
    EXPECT_EQ(exp.CurrentUserLevel(), top);
    EXPECT_EQ(exp.CurrentUserExp(), need) << "the bar stays full at the top";

    // A stored level can exceed the table, for instance after the table was shortened; it is cut
    // to the last row instead of looking up a row that does not exist.
    LocalPrefsManager::Instance().SetUserLevel(top * 8);
    world.Restart();
    EXPECT_EQ(Registry().ExpManager()->CurrentUserLevel(), top) << "a level beyond the table reads as the top";
}

}  // namespace
