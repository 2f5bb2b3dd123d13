// Offline earnings: the band of an absence, the cap, the level gate, and what stays pending.
// Long absences are paid through the offline window, claimed here with its button.
#include "Input.h"
#include "TestWorld.h"

#include "engine/core/GameObject.h"
#include "engine/ui/UIEventSystem.h"
#include "engine/ui/UILabel.h"
#include "game/board/BoxManager.h"
#include "game/board/FoodDataManager.h"
#include "game/config/AutoCsvReaderManager.h"
#include "game/config/BaseConfigManager.h"
#include "game/config/CSVManager.h"
#include "game/config/CsvCellConverter.h"
#include "game/economy/MoneyDataManager.h"
#include "game/economy/OfflineManager.h"
#include "game/economy/ProfitManager.h"
#include "game/persistence/LocalPrefsManager.h"
#include "game/registry/InstanceManager.h"
#include "game/runtime/time/TimeUtils.h"
#include "game/ui/facade/GameUIUtils.h"

#include <gtest/gtest.h>

#include <cmath>

using testing_support::TestWorld;

namespace {

InstanceManager& OfflineRegistry() { return InstanceManager::Instance(); }

std::int64_t Now() { return TimeUtils::GetLocalTimeStamp(true); }

// Works on a copy, so fixing up does not touch the manager's shared scratch object. Returning a
// plain double lets the tests subtract two balances even when their units differ.
double Coins() {
    BigNumber coins = OfflineRegistry().MoneyDataManager()->CurrentMoney();
    coins.FixNumber();
    return coins.number * std::pow(1000.0, coins.units);
}

// The seconds the open offline window pays for, from its time label; then its claim button is
// tapped. -1 when no window is open.
std::int64_t ClaimOfflineWindow(TestWorld& world) {
    // Checked first, because the lookups below need an open window.
    if (!GameUIUtils::HasShowWindow(WindowID::OfflineView)) return -1;
    engine::GameObject* window = engine::GameObject::Find("OfflineView");
    const std::string shown = window->FindInChildren("TimeLabel")->GetComponent<engine::UILabel>()->text;
    // Hours, minutes and seconds sit at characters 0, 3 and 6, two digits each: "02:00:00" gives
    // 7200. The text is read before the tap, which claims the reward.
    const std::int64_t seconds = std::stoll(shown.substr(0, 2)) * 3600 + std::stoll(shown.substr(3, 2)) * 60 + std::stoll(shown.substr(6, 2));
    testing_support::Tap(world, window->FindInChildren("ClaimBtn"), 1.0 / 60.0);
    return seconds;
}

// Frames until the loading window of the launch has gone: the offline window opens after it.
void WaitForTheLoadingWindow(TestWorld& world) {
    // At most 600 frames, so a loading window that never goes away fails the assertion below
    // instead of hanging the run.
    for (int frame = 0; frame < 600 && GameUIUtils::HasShowWindow(WindowID::Loading); ++frame) world.Step();
    ASSERT_FALSE(GameUIUtils::HasShowWindow(WindowID::Loading));
    world.Step(2);
}

// The longest absence paid (offline_max_time) and the share of income its band pays.
std::int64_t OfflineCap() { return CsvCellConverter::GetIntNum(CSVManager::Instance().BaseConfigValue(BaseConfigKey::offline_max_time)); }
// An absence too short for any band has no row and pays nothing.
double ShareOf(std::int64_t away) {
    const auto* band = OfflineRegistry().OfflineManager()->GetOfflineRevenue(away);
    return band ? band->reward_multi : 0.0;
}
// The first row of the food table stands for the level-1 dish that BootAwayPlayer places, so this
// is the whole income per second of that player.
double LevelOneProfit() {
    const BigNumber profit = AutoCsvReaderManager::Instance().FoodInfoCSVAutoModelList().front().FoodProfitPerSec();
    return profit.number * std::pow(1000.0, profit.units);
}

// A player of `level` with one level-1 dish who left `away` seconds ago.
void BootAwayPlayer(TestWorld& world, int level, std::int64_t away) {
    // Dish, level and leaving time must all be stored before Boot, because the managers load their
    // state there.
    auto& prefs = LocalPrefsManager::Instance();
    OwnedFoodModel dish;
    dish.PlatePos = 0;
    dish.FoodLevel = 1;
    dish.Type = FoodType::Food;
    prefs.SetOwnedFoodDic({{"0", dish}});
    prefs.SetUserLevel(level);
    prefs.SetLastOfflineTime(Now() - away);
    engine::UIEventSystem::Install();
    world.Boot();
}

TEST(OfflineManagerTest, BandIsTheHighestWhoseMinimumTheAbsenceExceeds) {
    TestWorld world = TestWorld::Booted();
    // The minimum is exclusive: 30 seconds match no band, 31 match the first, and 300 still belong
    // to the band of 30. Above the last minimum, 7200, the last band goes on without end.
    const std::pair<std::int64_t, int> cases[] = {{0, -1},    {30, -1},    {31, 30},    {300, 30},
                                                  {301, 300}, {3601, 3600}, {7200, 3600}, {100000, 7200}};
    for (const auto& [interval, minimum] : cases) {
        const auto* row = OfflineRegistry().OfflineManager()->GetOfflineRevenue(interval);
        EXPECT_EQ(row ? row->offline_time_min : -1, minimum) << interval << " seconds away";
    }
}

TEST(OfflineManagerTest, LongAbsenceIsCappedAtTheMaximumTime) {
    TestWorld world;
    // The player is level 4, so this makes sure that the level for free boxes lies higher and that
    // the count of one dish at the end means something.
    ASSERT_GT(BaseConfigManager::Instance().OfflinePresentBoxLevel(), 4);
    BootAwayPlayer(world, 4, 10 * 3600);
    const double before = Coins();
    OfflineRegistry().OfflineManager()->OfflineChecker();
    // 1.0 and then 0.6 seconds step from before to just after the delay of 1.5.
    world.StepSeconds(1.0);
    EXPECT_EQ(Coins(), before) << "the payout waits 1.5 seconds";
    world.StepSeconds(0.6);
    // The leaving time is cleared when the delay ends, before the window has paid, so the same
    // absence cannot be counted twice.
    EXPECT_EQ(LocalPrefsManager::Instance().LastOfflineTime(), 0);
    EXPECT_EQ(Coins(), before) << "the window pays";
    EXPECT_FALSE(GameUIUtils::HasShowWindow(WindowID::OfflineView)) << "not over the loading window";
    WaitForTheLoadingWindow(world);
    const std::int64_t cap = OfflineCap();
    // The absence must be longer than the cap, or the test would not show any capping.
    ASSERT_LT(cap, 10 * 3600);
    EXPECT_EQ(ClaimOfflineWindow(world), cap);
    // Income per second times the capped seconds times the share of the band the cap falls into,
    // not the share for ten hours.
    EXPECT_NEAR(Coins() - before, LevelOneProfit() * static_cast<double>(cap) * ShareOf(cap), 0.01);
    EXPECT_TRUE(OfflineRegistry().FoodDataManager()->OwnedFoodDic().size() == 1u) << "no boxes below the drop level";
}

TEST(OfflineManagerTest, ShortAbsenceIsPaidSilentlyAndTooShortStaysPending) {
    TestWorld world;
    // 60 seconds lie in the band above 30, and the level is just high enough for the boxes.
    BootAwayPlayer(world, BaseConfigManager::Instance().OfflinePresentBoxLevel(), 60);
    const double before = Coins();
    OfflineRegistry().OfflineManager()->OfflineChecker();
    world.StepSeconds(1.6);
    // 60 s plus the wait: the first band's share and boxes, delivered before the reward is
    // worked out (a dish in them counts).
    const double rate = OfflineRegistry().ProfitManager()->TotalProfit().number;
    const auto* band = OfflineRegistry().OfflineManager()->GetOfflineRevenue(61);
    ASSERT_NE(band, nullptr);
    // The delay adds a second or two to the 60, so 61 is only the middle; the tolerance is the pay
    // for 1.5 seconds.
    EXPECT_NEAR(Coins() - before, rate * 61 * band->reward_multi, rate * band->reward_multi * 1.5);
    // A delivered box may be waiting in the box list or already lie on the board as a dish, so
    // only the sum is certain: the starting dish plus the band's boxes.
    EXPECT_EQ(OfflineRegistry().FoodDataManager()->OwnedFoodDic().size() + OfflineRegistry().BoxManager()->BoxList().size(),
              static_cast<std::size_t>(1 + band->offline_box_num));

    // 10 seconds plus the 1.6 of waiting stay below the first minimum of 30, so no band applies.
    LocalPrefsManager::Instance().SetLastOfflineTime(Now() - 10);
    const double after = Coins();
    OfflineRegistry().OfflineManager()->OfflineChecker();
    world.StepSeconds(1.6);
    EXPECT_EQ(Coins(), after);
    EXPECT_GT(LocalPrefsManager::Instance().LastOfflineTime(), 0) << "no band: the leave stays pending";
}

// Level 3 is below the gate and level 4 is not. Until the gate opens, the stored leaving time is
// neither paid nor replaced, so the early absence is not lost.
TEST(OfflineManagerTest, LowLevelPlayersWaitAndAreLaterPaidFromTheOlderTime) {
    TestWorld world;
    BootAwayPlayer(world, 3, 3600);
    const std::int64_t left = LocalPrefsManager::Instance().LastOfflineTime();
    const double before = Coins();
    OfflineRegistry().OfflineManager()->OfflineChecker();
    world.StepSeconds(1.6);
    EXPECT_EQ(Coins(), before);
    EXPECT_EQ(LocalPrefsManager::Instance().LastOfflineTime(), left);

    LocalPrefsManager::Instance().SetUserLevel(4);
    world.Restart();
    // Three more hours on top of the stored 3600 seconds make at least 4 * 3600 since the player
    // left. The clock must move before OfflineChecker runs.
    world.clock().AdvanceSeconds(3 * 3600);
    // Installed again after the restart, so that the tap on the claim button has an event system
    // to go to.
    engine::UIEventSystem::Install();
    OfflineRegistry().OfflineManager()->OfflineChecker();
    world.StepSeconds(1.6);
    WaitForTheLoadingWindow(world);
    const std::int64_t cap = OfflineCap();
    // Allows a cap of up to 4 * 3600 seconds, which the total absence reaches, so the window must
    // show exactly the cap.
    ASSERT_LT(cap, 4 * 3600 + 1);
    EXPECT_EQ(ClaimOfflineWindow(world), cap);
    EXPECT_NEAR(Coins() - before, LevelOneProfit() * static_cast<double>(cap) * ShareOf(cap), 0.01);
}

}  // namespace
