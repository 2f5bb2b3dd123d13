// Daily challenges and achievements: counting, the reached records and their messages, claims,
// and the daily reset at the next day's start.
#include "TableValues.h"
#include "TestWorld.h"
#include "BusRecorder.h"

#include "game/config/AutoCsvReaderManager.h"
#include "game/economy/ExpManager.h"
#include "game/persistence/LocalPrefsManager.h"
#include "game/progress/TaskManager.h"
#include "game/registry/InstanceManager.h"

#include <gtest/gtest.h>

#include <algorithm>

using Message::MessageName;
using testing_support::BusRecorder;
using testing_support::ChallengeRow;
using testing_support::FirstAchievement;
using testing_support::TestWorld;

namespace {

// Looked up afresh at each use, so no test keeps a task manager across a restart.
TaskManager& Tasks() { return *InstanceManager::Instance().TaskManager(); }

// Null means the challenge is not among the open ones, which is how a test sees that a claim took
// it away. Callers use the pointer at once and do not keep it past a claim.
const DailyChallengeCSVAutoModel* Challenge(int id) {
    for (const auto& row : Tasks().OpenChallenges()) {
        if (row.challenge_id == id) return &row;
    }
    return nullptr;
}

TEST(TaskManagerTest, FirstReachedGoalLightsOnceAndTheLastClaimPutsItOut) {
    TestWorld world = TestWorld::Booted();
    BusRecorder bus{MessageName::OnTaskReachTheGoal, MessageName::OnTaskRewardedDone, MessageName::OnAchievementComplete};
    // The number of merges comes from the table, but the ids below are fixed: the merge chain has
    // to begin with 2001 and then 2002, the video chain with 1001 and then 1002.
    const int merges = FirstAchievement(AchievementType::MergeTimes).achievement_num;
    for (int i = 0; i < merges; ++i) Tasks().OnFoodMerge();
    EXPECT_EQ(Tasks().AchievementReachGoalRecord(), std::vector<std::int32_t>{2001});
    EXPECT_EQ(bus.Count(MessageName::OnTaskReachTheGoal), 1u);
    for (int i = 0; i < FirstAchievement(AchievementType::WatchVideo).achievement_num; ++i) Tasks().OnVideoWatch();
    // Ids stand in the order they were reached, not sorted, so 2001 comes before 1001.
    EXPECT_EQ(Tasks().AchievementReachGoalRecord(), (std::vector<std::int32_t>{2001, 1001}));
    EXPECT_EQ(bus.Count(MessageName::OnTaskReachTheGoal), 1u) << "something was already pending";

    // Claiming 2001 leaves 1001 pending, so the done message is held back, yet the merge chain
    // already moves on to 2002. Claiming 1001 next empties the record and sends the message once.
    Tasks().AddAchievemenCompleteRecord(2001, AchievementType::MergeTimes);
    EXPECT_EQ(bus.Count(MessageName::OnTaskRewardedDone), 0u);
    EXPECT_EQ(Tasks().CurrentAchievements().at(AchievementType::MergeTimes).achievement_id, 2002);
    ASSERT_EQ(bus.Count(MessageName::OnAchievementComplete), 1u);
    EXPECT_EQ(bus.Of(MessageName::OnAchievementComplete)[0].Get<AchievementType>(0), AchievementType::MergeTimes);
    Tasks().AddAchievemenCompleteRecord(1001, AchievementType::WatchVideo);
    EXPECT_EQ(bus.Count(MessageName::OnTaskRewardedDone), 1u);
    EXPECT_EQ(LocalPrefsManager::Instance().AchievementCompleteRecord(), (std::vector<std::int32_t>{2001, 1001}));

    world.Restart();
    // The current achievement of each type has to follow from the saved claims, and the merge
    // total is not used up by claiming.
    EXPECT_EQ(Tasks().CurrentAchievements().at(AchievementType::MergeTimes).achievement_id, 2002);
    EXPECT_EQ(Tasks().CurrentAchievements().at(AchievementType::WatchVideo).achievement_id, 1002);
    EXPECT_EQ(LocalPrefsManager::Instance().TotalMergeTimes(), merges);
}

TEST(TaskManagerTest, ReachingALevelLightsItsAchievementAndAnOldSaveCatchesUp) {
    {
        // The inner braces end this world before the second one is made, so the two never exist
        // together.
        TestWorld world = TestWorld::Booted();
        BusRecorder bus{MessageName::OnTaskReachTheGoal};
        auto& exp = *InstanceManager::Instance().ExpManager();
        // Experience is added 10 at a time until the level is no longer below the goal, so the
        // levels are gained through ExpManager and not written into the save.
        const int goal = FirstAchievement(AchievementType::UserLevel).achievement_num;
        while (exp.CurrentUserLevel() < goal) exp.AddExp(10);
        EXPECT_EQ(Tasks().AchievementReachGoalRecord(), std::vector<std::int32_t>{4001});
        EXPECT_EQ(bus.Count(MessageName::OnTaskReachTheGoal), 1u) << "the task button's red point lights";
    }
    // A save that reached the first goal's level before levels were counted.
    TestWorld world;
    // The level is written before Boot, so no level is gained while the game runs. The goal can
    // only be found by comparing the saved level at start-up.
    LocalPrefsManager::Instance().SetUserLevel(FirstAchievement(AchievementType::UserLevel).achievement_num);
    world.Boot();
    EXPECT_EQ(Tasks().AchievementReachGoalRecord(), std::vector<std::int32_t>{4001});
}

// The new-dish chain in table order.
std::vector<AchievementCSVAutoModel> NewDishChain() {
    // Table order matters, because the test below matches each claim with the chain entry of the
    // same index.
    std::vector<AchievementCSVAutoModel> chain;
    for (const auto& row : AutoCsvReaderManager::Instance().AchievementCSVAutoModelList()) {
        if (row.AchievementType() == AchievementType::UnlockNewFood) chain.push_back(row);
    }
    return chain;
}

TEST(TaskManagerTest, ASaveWithDishesMadeFindsEveryNewDishGoalItMetOneAfterAnother) {
    TestWorld world;
    LocalPrefsManager::Instance().SetMaxFoodLevel(10);  // nine new dishes
    world.Boot();
    // The recorder is made after Boot, so a message sent while booting is not counted. That is why
    // the test can expect no reach message at its end.
    BusRecorder bus{MessageName::OnTaskReachTheGoal, MessageName::OnTaskRewardedDone};
    const auto chain = NewDishChain();
    ASSERT_FALSE(chain.empty());
    ASSERT_LE(chain.front().achievement_num, 9) << "the first goal is met by nine new dishes";
    // A highest level of 10 counts as 9, since the first level is not a new dish.
    EXPECT_EQ(Tasks().AchievementCount(chain.front()), 9);
    // Only the first goal of the chain is recorded, even if nine dishes meet later ones too; those
    // appear one at a time as claims are made.
    EXPECT_EQ(Tasks().AchievementReachGoalRecord(), std::vector<std::int32_t>{chain.front().achievement_id});

    // Each claim finds the next goal reached while nine still meets it; the red point stays on
    // until the first goal above nine.
    std::size_t claimed = 0;
    while (!Tasks().AchievementReachGoalRecord().empty()) {
        // This ends the test if the record never empties, and it keeps the index below inside the
        // chain.
        ASSERT_LT(claimed, chain.size());
        EXPECT_EQ(Tasks().AchievementReachGoalRecord(), std::vector<std::int32_t>{chain[claimed].achievement_id});
        Tasks().AddAchievemenCompleteRecord(chain[claimed].achievement_id, AchievementType::UnlockNewFood);
        // The next goal is recorded within the claim itself, so the record is empty only after the
        // last met goal. With goals of 3, 6 and 12, for example, the first claim would leave the
        // second goal pending, and the second claim would send the message.
        EXPECT_EQ(bus.Count(MessageName::OnTaskRewardedDone), Tasks().AchievementReachGoalRecord().empty() ? 1u : 0u);
        ++claimed;
    }
    // This equals the number of claims only while the goals rise along the chain. A goal above
    // nine placed before a lower one would stop the loop early.
    const auto met = std::count_if(chain.begin(), chain.end(), [](const auto& row) { return row.achievement_num <= 9; });
    EXPECT_EQ(claimed, static_cast<std::size_t>(met));
    EXPECT_EQ(bus.Count(MessageName::OnTaskReachTheGoal), 0u) << "nothing went out in between";
    // When the whole chain has been claimed there is no next entry to compare with.
    if (claimed < chain.size()) {
        EXPECT_EQ(Tasks().CurrentAchievements().at(AchievementType::UnlockNewFood).achievement_id, chain[claimed].achievement_id);
    }
}

TEST(TaskManagerTest, ChallengeCountsPastItsGoalAndIsClaimedOnce) {
    TestWorld world = TestWorld::Booted();
    BusRecorder bus{MessageName::OnDailyChallegeComplete};
    const int goal = ChallengeRow(1).challenge_goal;  // a purchase challenge
    // One purchase more than the goal shows that the count is not capped and that the id is still
    // recorded only once.
    for (int i = 0; i < goal + 1; ++i) Tasks().OnFoodPurchase();
    ASSERT_NE(Challenge(1), nullptr);
    EXPECT_EQ(Tasks().ChallengeCount(*Challenge(1)), goal + 1);
    EXPECT_EQ(Tasks().DailyChallengeReachGoalRecord(), std::vector<std::int32_t>{1});
    Tasks().AddDailyChallengeRecord(1);
    EXPECT_EQ(Challenge(1), nullptr);
    EXPECT_TRUE(Tasks().DailyChallengeReachGoalRecord().empty());
    ASSERT_EQ(bus.Count(MessageName::OnDailyChallegeComplete), 1u);
    EXPECT_EQ(bus.Of(MessageName::OnDailyChallegeComplete)[0].Get<int>(0), 1);
    Tasks().OnFoodPurchase();
    EXPECT_TRUE(Tasks().DailyChallengeReachGoalRecord().empty()) << "a claimed challenge is not reached again today";
}

TEST(TaskManagerTest, NextDayRestoresChallengesWhileAchievementProgressStays) {
    TestWorld world = TestWorld::Booted();
    // Enough to reach challenge 2 (merges) and achievement 2001.
    const int merges = std::max(ChallengeRow(2).challenge_goal, FirstAchievement(AchievementType::MergeTimes).achievement_num);
    for (int i = 0; i < merges; ++i) Tasks().OnFoodMerge();
    Tasks().AddDailyChallengeRecord(2);
    // Taken after the claim, so challenge 2 is already missing from it. Its return the next day
    // accounts for the one extra below.
    const std::size_t openToday = Tasks().OpenChallenges().size();

    // The clock has to move between closing and booting, because the boot is what notices the new
    // day and runs the reset. A full 24 hours reaches the next day from any starting time.
    world.Restart(false);
    world.clock().AdvanceSeconds(24 * 3600);
    world.Boot();
    EXPECT_EQ(Tasks().OpenChallenges().size(), openToday + 1);
    EXPECT_EQ(Tasks().SaveModel(), DailyChallengeSaveModel{});
    EXPECT_TRUE(Tasks().DailyChallengeReachGoalRecord().empty());
    EXPECT_EQ(Tasks().AchievementReachGoalRecord(), std::vector<std::int32_t>{2001});
    EXPECT_EQ(LocalPrefsManager::Instance().TotalMergeTimes(), merges);
}

}  // namespace
