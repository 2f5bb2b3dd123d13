// The clock check on every arrival in the foreground: a device clock five minutes or more away
// from the server's shows the warning and trusts nothing; a closer one confirms the clock, and
// from then on leaving saves the offline time and returning pays it.
#include "CheckInTestSupport.h"

#include "game/economy/MoneyDataManager.h"
#include "game/economy/OfflineManager.h"
#include "game/economy/ProfitManager.h"
#include "game/persistence/records/OwnedFoodModel.h"
#include "game/registry/InstanceManager.h"
#include "game/runtime/time/TimeUtils.h"

#include <cmath>

namespace {

class ClockCheckTest : public checkin_test::CheckInTest {
protected:
    static double Coins() {
        BigNumber coins = InstanceManager::Instance().MoneyDataManager()->CurrentMoney();
        coins.FixNumber();
        return coins.number * std::pow(1000.0, coins.units);
    }
    static double ProfitPerSecond() {
        BigNumber profit;
        profit.SetNumber(InstanceManager::Instance().ProfitManager()->TotalProfit());
        profit.FixNumber();
        return profit.number * std::pow(1000.0, profit.units);
    }
    // A level-4 player (offline earnings are paid from level 4) with one dish on the board.
    static void MakeEarningPlayer() {
        OwnedFoodModel dish;
        dish.PlatePos = 0;
        dish.FoodLevel = 1;
        dish.Type = FoodType::Food;
        LocalPrefsManager::Instance().SetOwnedFoodDic({{"0", dish}});
        LocalPrefsManager::Instance().SetUserLevel(4);
    }
    // The first band's share for `away` seconds plus the 1.5 s the payout waits, which count too.
    static double FirstBandShare() {
        const auto* band = InstanceManager::Instance().OfflineManager()->GetOfflineRevenue(61);
        return band ? static_cast<double>(band->reward_multi) : 0.0;
    }
    static double ExpectedPayout(double perSecond, double away) { return perSecond * (away + 1.5) * FirstBandShare(); }
    static std::int64_t LastOffline() { return LocalPrefsManager::Instance().LastOfflineTime(); }
};

TEST_F(ClockCheckTest, AWarningFromFiveMinutesApartInEitherDirection) {
    const std::int64_t offsets[] = {299, -299, 300, -300, 86400};
    for (std::int64_t offset : offsets) {
        SCOPED_TRACE("server clock " + std::to_string(offset) + " s off");
        world.Restart(false);
        NetworkManager::SetServerOverride(server->authority());
        SetServerClock(offset);
        BootAndSync();
        const bool apart = std::llabs(offset) >= OnlineHelper::MAX_CLOCK_DIFFERENCE;
        EXPECT_EQ(Shown(WindowID::WarningView), apart);
        EXPECT_EQ(Helper().IsSyncTimeRight(), !apart);
        EXPECT_EQ(Helper().IsCheckInEnable(), !apart);

        engine::World::Current().SetFocus(false);
        EXPECT_EQ(LastOffline() != 0, !apart) << "the leave time is saved only once the clock is confirmed";
        LocalPrefsManager::Instance().SetLastOfflineTime(0);
    }
}

TEST_F(ClockCheckTest, AFailedSyncLeavesTheClockUnconfirmedWithoutAWarning) {
    // An answer without a time stamp is no server clock: it fails like a refused request, rather
    // than reading as 1970 and calling the device clock 56 years off.
    struct Case {
        const char* name;
        const char* action;
        int status;
        const char* malformed;
    };
    const Case cases[] = {
        {"refused", "status", 503, ""},
        {"no time stamp", "malformed", 0, "empty"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        world.Restart(false);
        NetworkManager::SetServerOverride(server->authority());
        server->AddFault("/zr_auth/timestamp", c.action, c.status, c.malformed);
        BootAndSync();
        server->ClearFaults();
        EXPECT_FALSE(Shown(WindowID::WarningView));
        EXPECT_FALSE(Helper().IsSyncTimeRight());
        EXPECT_FALSE(Helper().IsCheckInEnable());
        engine::World::Current().SetFocus(false);
        EXPECT_EQ(LastOffline(), 0);

        engine::World::Current().SetFocus(true);  // the next return's sync succeeds
        ASSERT_TRUE(PumpIdle());
        EXPECT_TRUE(Helper().IsSyncTimeRight());
        EXPECT_TRUE(Helper().IsCheckInEnable());
        EXPECT_FALSE(Shown(WindowID::WarningView));
        engine::World::Current().SetFocus(false);
        LocalPrefsManager::Instance().SetLastOfflineTime(0);
    }
}

TEST_F(ClockCheckTest, ReturningAfterAMinutePaysTheOfflineEarningsOnceTheClockAgrees) {
    MakeEarningPlayer();
    BootAndSync();
    const double perSecond = ProfitPerSecond();
    ASSERT_GT(perSecond, 0);
    engine::World::Current().SetFocus(false);
    EXPECT_EQ(LastOffline(), TimeUtils::GetLocalTimeStamp(true));

    const double before = Coins();
    AdvanceClock(60);
    engine::World::Current().SetFocus(true);
    ASSERT_TRUE(PumpIdle());
    world.StepSeconds(1.0);
    EXPECT_EQ(Coins(), before) << "the payout waits 1.5 s after the clock check";
    world.StepSeconds(0.75);
    EXPECT_NEAR(Coins() - before, ExpectedPayout(perSecond, 60), perSecond * FirstBandShare() * 0.6)
        << "a minute away pays silently at the first band's rate";
    EXPECT_EQ(LastOffline(), 0);
}

TEST_F(ClockCheckTest, QuittingSavesTheLeaveAndTheNextStartPaysIt) {
    MakeEarningPlayer();
    BootAndSync();
    const double perSecond = ProfitPerSecond();
    RestartAfter(60);
    const double before = Coins();
    world.StepSeconds(1.75);
    EXPECT_NEAR(Coins() - before, ExpectedPayout(perSecond, 60), perSecond * FirstBandShare() * 0.6);
    EXPECT_EQ(LastOffline(), 0);
}

TEST_F(ClockCheckTest, AReturnWithTheClockOffShowsTheWarningAndPaysNothing) {
    MakeEarningPlayer();
    BootAndSync();
    world.StepSeconds(1.6);  // the launch's own payout check has passed
    ASSERT_TRUE(Helper().IsCheckInEnable());
    Helper().OnCheckInReward();
    engine::World::Current().SetFocus(false);
    const std::int64_t left = LastOffline();
    ASSERT_NE(left, 0);

    SetServerClock(-400);
    AdvanceClock(checkin_test::kDay);
    engine::World::Current().SetFocus(true);
    ASSERT_TRUE(PumpIdle());
    EXPECT_TRUE(Shown(WindowID::WarningView));
    world.StepSeconds(2.0);
    EXPECT_EQ(LastOffline(), left) << "nothing paid; still pending for a later good check";
    EXPECT_FALSE(Shown(WindowID::OfflineView));
    EXPECT_FALSE(Helper().IsCheckInEnable()) << "a new day on a clock that is off offers nothing";

    SetServerClock(0);
    LeaveAndReturn(0);
    EXPECT_TRUE(Helper().IsCheckInEnable());
    EXPECT_EQ(Helper().CurrentCheckInDay(), 2);
}

}  // namespace
