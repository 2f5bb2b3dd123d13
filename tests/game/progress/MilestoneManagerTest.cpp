// Milestones: a row's status from the board's highest dish and the number claimed.
#include "TestWorld.h"
#include "BusRecorder.h"

#include "game/board/FoodDataManager.h"
#include "game/board/PlateManager.h"
#include "game/progress/MilestoneManager.h"
#include "game/registry/InstanceManager.h"

#include <gtest/gtest.h>

using Message::MessageName;
using testing_support::BusRecorder;
using testing_support::TestWorld;

namespace {

// Rows are made by hand, which fixes their levels around the dish's 12 whatever the shipped table
// holds.
MilestoneCSVAutoModel Row(int level) {
    MilestoneCSVAutoModel row;
    row.food_level = level;
    return row;
}

TEST(MilestoneManagerTest, ReachedRowsWaitUntilClaimedAndTheCountSurvivesRestarts) {
    TestWorld world = TestWorld::Booted();
    OwnedFoodModel dish;
    dish.PlatePos = 2;
    dish.FoodLevel = 12;
    dish.Type = FoodType::Food;
    // Position 2 leaves the empty positions before the dish is put there, so the board does not
    // count the same plate as both free and taken.
    InstanceManager::Instance().PlateManager()->RemoveEmptyPosition(2);
    InstanceManager::Instance().FoodDataManager()->AddFoodToPlate(dish, false);

    // The middle row's level is exactly the dish's: reached.
    const MilestoneCSVAutoModel rows[] = {Row(5), Row(12), Row(15)};
    // The manager is looked up on each call, because the same lambda is used again after the
    // restart.
    auto status = [&](int i) { return InstanceManager::Instance().MilestoneManager()->GetMilestoneItemStatus(rows[i], i); };
    EXPECT_EQ(status(0), MilestoneItemStatus::WaitReceive);
    EXPECT_EQ(status(1), MilestoneItemStatus::WaitReceive);
    EXPECT_EQ(status(2), MilestoneItemStatus::UnComplete);

    BusRecorder bus{MessageName::MilestoneReceiveAction};
    // The claim names no row. It raises the count from 0 to 1, so index 0 becomes Received while
    // index 1, reached as well, still waits.
    InstanceManager::Instance().MilestoneManager()->ReceivedReward();
    EXPECT_EQ(bus.Count(MessageName::MilestoneReceiveAction), 1u);
    EXPECT_EQ(status(0), MilestoneItemStatus::Received);
    EXPECT_EQ(status(1), MilestoneItemStatus::WaitReceive);

    world.Restart();
    // The claim has to come back from the save: with a count of 1, row 0 reads as Received again.
    EXPECT_EQ(InstanceManager::Instance().MilestoneManager()->CurrentReceiveCount(), 1);
    EXPECT_EQ(status(0), MilestoneItemStatus::Received);
}

}  // namespace
