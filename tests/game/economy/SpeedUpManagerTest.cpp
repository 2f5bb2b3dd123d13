// The speed-up: slices stack up to six ahead, the countdown runs once a second, the end survives
// restarts, and the profit reads doubled while it runs.
#include "BusRecorder.h"
#include "TestWorld.h"

#include "game/board/FoodDataManager.h"
#include "game/board/PlateManager.h"
#include "game/economy/ProfitManager.h"
#include "game/economy/SpeedUpManager.h"
#include "game/persistence/LocalPrefsManager.h"
#include "game/registry/InstanceManager.h"
#include "game/runtime/time/TimeUtils.h"

#include <gtest/gtest.h>

using Message::MessageName;
using testing_support::BusRecorder;
using testing_support::TestWorld;

namespace {

// Tests of the speed-up run against a booted TestWorld, which moves time in two ways: StepSeconds
// runs the game, while clock().AdvanceSeconds moves only the wall clock. Each test adds slices or
// stores an end time, lets time pass, then compares the remaining seconds, the saved end, the
// posted messages and ProfitManager's state. A BusRecorder is created just before the step under
// test, so earlier posts stay out of its counts.
SpeedUpManager& SpeedUp() { return *InstanceManager::Instance().SpeedUpManager(); }

// Read at the moment of the check, so an expected end such as SpeedUpNow() + 300 holds only while
// no time has passed since the slice was added.
std::int64_t SpeedUpNow() { return TimeUtils::GetLocalTimeStamp(true); }

TEST(SpeedUpManagerTest, SlicesStackUpToSixAheadAndDoubleTheProfit) {
    TestWorld world = TestWorld::Booted();
    OwnedFoodModel dish;
    dish.PlatePos = 0;
    dish.FoodLevel = 2;
    dish.Type = FoodType::Food;
    // Plate 0 is taken off the free list before the dish goes on it, because the dish is added
    // directly rather than through a purchase.
    InstanceManager::Instance().PlateManager()->RemoveEmptyPosition(0);
    InstanceManager::Instance().FoodDataManager()->AddFoodToPlate(dish, false);
    auto& profit = *InstanceManager::Instance().ProfitManager();
    // The dish gives a profit to double; with an empty board the later comparison could pass as 0
    // == 2 * 0.
    const double plain = profit.TotalProfit().number;
    BusRecorder bus{MessageName::OnSpeedUpStateChanged, MessageName::OnSpeedUpTimeChanged};

    const std::int64_t end = SpeedUp().AddSpeedUpTime();
    EXPECT_EQ(end, SpeedUpNow() + 300);
    EXPECT_EQ(SpeedUp().SpeedUpRemainedTime(), 300);
    ASSERT_EQ(bus.Count(MessageName::OnSpeedUpStateChanged), 1u);
    EXPECT_TRUE(bus.Of(MessageName::OnSpeedUpStateChanged)[0].Get<bool>(0));
    EXPECT_DOUBLE_EQ(profit.TotalProfit().number, 2 * plain);

    // Nine slices in all would make 2700 s, but the total stops at 6 * 300 = 1800. The state
    // message stays at one, since extending a running speed-up is no change of state.
    for (int i = 0; i < 8; ++i) SpeedUp().AddSpeedUpTime();
    EXPECT_EQ(SpeedUp().SpeedUpRemainedTime(), 1800);
    EXPECT_EQ(LocalPrefsManager::Instance().SpeedUpEndTime(), SpeedUpNow() + 1800);
    EXPECT_EQ(bus.Count(MessageName::OnSpeedUpStateChanged), 1u);

    SpeedUp().ChangeSpeedUpToStop();
    EXPECT_DOUBLE_EQ(profit.TotalProfit().number, plain);
    EXPECT_EQ(LocalPrefsManager::Instance().SpeedUpEndTime(), 0);
}

TEST(SpeedUpManagerTest, CountdownTicksEverySecondAndStopsOnce) {
    TestWorld world;
    // The end is stored before Boot, so the boot itself has to pick up the running speed-up with 3
    // s left.
    LocalPrefsManager::Instance().SetSpeedUpEndTime(SpeedUpNow() + 3);
    world.Boot();
    EXPECT_EQ(SpeedUp().SpeedUpRemainedTime(), 3);
    EXPECT_TRUE(InstanceManager::Instance().ProfitManager()->IsInSpeedUp());
    BusRecorder bus{MessageName::OnSpeedUpStateChanged, MessageName::OnSpeedUpTimeChanged};
    world.StepSeconds(1.1);
    EXPECT_EQ(SpeedUp().SpeedUpRemainedTime(), 2);
    EXPECT_EQ(bus.Count(MessageName::OnSpeedUpTimeChanged), 1u);
    world.StepSeconds(4);
    EXPECT_EQ(SpeedUp().SpeedUpRemainedTime(), 0);
    // The ticks go 3 to 2, 2 to 1 and 1 to 0. The first two post the time message; the last posts
    // only the state message, with false.
    EXPECT_EQ(bus.Count(MessageName::OnSpeedUpTimeChanged), 2u);
    ASSERT_EQ(bus.Count(MessageName::OnSpeedUpStateChanged), 1u);
    EXPECT_FALSE(bus.Of(MessageName::OnSpeedUpStateChanged)[0].Get<bool>(0));
    EXPECT_FALSE(InstanceManager::Instance().ProfitManager()->IsInSpeedUp());
}

TEST(SpeedUpManagerTest, StoppingAndStartingAgainCountsDownOnce) {
    TestWorld world = TestWorld::Booted();
    SpeedUp().AddSpeedUpTime();
    world.StepSeconds(0.5);
    SpeedUp().ChangeSpeedUpToStop();
    SpeedUp().AddSpeedUpTime();
    EXPECT_EQ(SpeedUp().SpeedUpRemainedTime(), 300) << "nothing left over from the stopped run";
    world.StepSeconds(3.05);
    // One countdown takes three ticks in 3.05 s and leaves 297. If the one from the stopped run
    // still ticked too, about six would be gone, leaving some 294.
    EXPECT_GE(SpeedUp().SpeedUpRemainedTime(), 297);
}

TEST(SpeedUpManagerTest, RestartKeepsWhatIsLeftAndEndsAPassedSpeedUp) {
    TestWorld world = TestWorld::Booted();
    SpeedUp().AddSpeedUpTime();
    world.Restart(false);
    // The clock moves between Restart and Boot, so the 100 s pass with the game not running: 300 -
    // 100 = 200.
    world.clock().AdvanceSeconds(100);
    world.Boot();
    EXPECT_EQ(SpeedUp().SpeedUpRemainedTime(), 200);
    EXPECT_TRUE(InstanceManager::Instance().ProfitManager()->IsInSpeedUp());

    world.Restart(false);
    world.clock().AdvanceSeconds(300);
    // Recorded from before the boot, because the end passed 100 s earlier and the message that the
    // speed-up is over is posted during Boot.
    BusRecorder bus{MessageName::OnSpeedUpStateChanged};
    world.Boot();
    ASSERT_EQ(bus.Count(MessageName::OnSpeedUpStateChanged), 1u);
    EXPECT_FALSE(bus.Of(MessageName::OnSpeedUpStateChanged)[0].Get<bool>(0));
    EXPECT_EQ(SpeedUp().SpeedUpRemainedTime(), 0);
    EXPECT_EQ(LocalPrefsManager::Instance().SpeedUpEndTime(), 0);
    EXPECT_FALSE(InstanceManager::Instance().ProfitManager()->IsInSpeedUp());
}

TEST(SpeedUpManagerTest, ASliceAddedAfterTheEndPassedWhileTheGameClockStoodStillStartsAfresh) {
    TestWorld world = TestWorld::Booted();
    SpeedUp().AddSpeedUpTime();
    world.StepSeconds(1.05);
    ASSERT_EQ(SpeedUp().SpeedUpRemainedTime(), 299);
    // The wall clock runs on past the end; no game time passes, so the countdown never saw it.
    world.clock().AdvanceSeconds(1000);
    BusRecorder bus{MessageName::OnSpeedUpStateChanged, MessageName::OnSpeedUpTimeChanged};

    // The old end now lies about 700 s in the past. Adding 300 to it would still give a passed
    // end, so the slice has to count from the current time.
    const std::int64_t end = SpeedUp().AddSpeedUpTime();
    EXPECT_EQ(end, SpeedUpNow() + 300);
    EXPECT_EQ(SpeedUp().SpeedUpRemainedTime(), 300);
    EXPECT_EQ(LocalPrefsManager::Instance().SpeedUpEndTime(), SpeedUpNow() + 300);
    ASSERT_EQ(bus.All().size(), 2u) << "the posts of a first slice, in its order";
    EXPECT_EQ(bus.All()[0].name, MessageName::OnSpeedUpStateChanged);
    EXPECT_TRUE(bus.All()[0].Get<bool>(0));
    EXPECT_EQ(bus.All()[1].name, MessageName::OnSpeedUpTimeChanged);
    EXPECT_TRUE(InstanceManager::Instance().ProfitManager()->IsInSpeedUp());

    // One countdown runs, and it ends the boost when the fresh slice is used up.
    world.StepSeconds(3.05);
    EXPECT_GE(SpeedUp().SpeedUpRemainedTime(), 297);
    // Two or three ticks fit into 3.05 s, depending on where in its second the countdown stands; a
    // second countdown would push the value below 297.
    EXPECT_LE(SpeedUp().SpeedUpRemainedTime(), 298);
    world.StepSeconds(300);
    EXPECT_EQ(SpeedUp().SpeedUpRemainedTime(), 0);
    EXPECT_FALSE(InstanceManager::Instance().ProfitManager()->IsInSpeedUp());
}

}  // namespace
