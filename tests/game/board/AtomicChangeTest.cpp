// A change that writes several saved values survives a kill at any moment whole or not at all:
// a merge (board, highest level, experience, counters) and a waiting piece landing (board and
// waiting list). The kill is a copy of the store files taken from a bus listener mid-change.
#include "BoardHelpers.h"
#include "KillSnapshot.h"
#include "TableValues.h"
#include "TestWorld.h"

#include "game/board/BoxManager.h"
#include "game/core/message/MessageManager.h"
#include "game/economy/ExpManager.h"
#include "game/persistence/LocalPrefsManager.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

using Message::MessageName;
using testing_support::KillSnapshot;
using testing_support::LevelOn;
using testing_support::PlaceDish;
using testing_support::Registry;
using testing_support::TestWorld;

namespace {

// Takes a kill snapshot the first time `name` is posted, while it lives.
class KillAt {
public:
    KillAt(MessageName name, const TestWorld& world) : name_(name), dir_(world.dataDir()) {
        Message::MessageManager::Instance().RegisterMessage(name_, Delegate());
    }
    ~KillAt() { Message::MessageManager::Instance().RemoveMessageListener(name_, Delegate()); }
    bool taken() const { return snapshot_.has_value(); }
    KillSnapshot Take() { return std::move(*snapshot_); }
    // Commits in the journal when the snapshot was taken.
    int commits() const { return commits_; }

private:
    Message::MessageDelegate Delegate() {
        return Message::MessageDelegate::Make(this, &name_, [this](const Message::MessageBody&) {
            if (snapshot_) return;
            snapshot_.emplace(dir_);
            commits_ = testing_support::CommitsInJournal(dir_);
        });
    }
    MessageName name_;
    std::string dir_;
    std::optional<KillSnapshot> snapshot_;
    int commits_ = 0;
};

struct MergeState {
    int from, to, maxFoodLevel, exp, merges;
};

MergeState Saved() {
    auto& prefs = LocalPrefsManager::Instance();
    return {LevelOn(0), LevelOn(1), prefs.MaxFoodLevel(), prefs.CurrentUserExp(), prefs.TotalMergeTimes()};
}

TEST(AtomicChangeTest, AKillAtAnyMomentOfAMergeKeepsAllOfItOrNone) {
    TestWorld world = TestWorld::Booted();
    LocalPrefsManager::Instance().SetMaxFoodLevel(3);
    PlaceDish(0, 3);
    PlaceDish(1, 3);
    std::optional<KillAt> atDrop{std::in_place, MessageName::DeleteFood, world};
    std::optional<KillAt> atAnimation{std::in_place, MessageName::MergeFood, world};
    const int commits = testing_support::CommitsInJournal(world.dataDir());
    Registry().FoodDataManager()->TryMergeFood(3, 0, 3, 1, {}, {}, {});
    EXPECT_EQ(testing_support::CommitsInJournal(world.dataDir()), commits + 1);
    ASSERT_TRUE(atDrop->taken() && atAnimation->taken());
    const KillSnapshot drop = atDrop->Take();
    const KillSnapshot animation = atAnimation->Take();
    atDrop.reset();
    atAnimation.reset();

    // Killed as the dropped dish leaves: nothing of the merge is saved.
    drop.RestartOn(world);
    const MergeState before = Saved();
    EXPECT_EQ(before.from, 3);
    EXPECT_EQ(before.to, 3);
    EXPECT_EQ(before.maxFoodLevel, 3);
    EXPECT_EQ(before.merges, 0);

    // Killed while the merge animation plays: the merged dish, its new highest level, the
    // first-merge experience and the count are all saved, and nothing needs mending.
    world.log().Clear();
    animation.RestartOn(world);
    const MergeState after = Saved();
    EXPECT_EQ(after.from, 0);
    EXPECT_EQ(after.to, 4);
    EXPECT_EQ(after.maxFoodLevel, 4);
    EXPECT_EQ(after.exp, before.exp + testing_support::FoodRow(4).first_merge_exp);
    EXPECT_EQ(after.merges, 1);
    EXPECT_EQ(world.log().Count("repaired"), 0u);
    testing_support::ExpectFreePlatesMatchBoard();
}

TEST(AtomicChangeTest, AKillWhileAWaitingPieceLandsDeliversItOnce) {
    TestWorld world = TestWorld::Booted();
    for (int pos = 0; pos < 15; ++pos) PlaceDish(pos, 1);
    Registry().BoxManager()->PresentFood(1);
    ASSERT_EQ(Registry().BoxManager()->BoxList().size(), 1u);
    const auto pieces = [] { return Registry().FoodDataManager()->OwnedFoodDic().size() + Registry().BoxManager()->BoxList().size(); };
    ASSERT_EQ(pieces(), 16u);

    world.StepSeconds(1.0);
    std::optional<KillAt> atLanding{std::in_place, MessageName::AddFoodToPlate, world};
    Registry().FoodDataManager()->DeleteFood(7, false);
    world.StepSeconds(1.0);
    ASSERT_TRUE(atLanding->taken()) << "the waiting piece never landed";
    EXPECT_EQ(testing_support::CommitsInJournal(world.dataDir()), atLanding->commits() + 1)
        << "the board and the list in one commit";
    const KillSnapshot landing = atLanding->Take();
    atLanding.reset();

    landing.RestartOn(world);
    world.StepSeconds(1.0);
    EXPECT_EQ(pieces(), 15u) << "the piece is on the board and still waiting";
    EXPECT_TRUE(Registry().BoxManager()->BoxList().empty());
    testing_support::ExpectFreePlatesMatchBoard();
}

// What the kill test asks of every save: dishes on the board = purchases - merges + the ledger
// (dishes from boxes and rewards, less the trash), whatever way the dishes came and went.
TEST(AtomicChangeTest, TheSavedCountersAccountForEveryDishOnTheBoard) {
    TestWorld world = TestWorld::Booted();
    auto& food = *Registry().FoodDataManager();
    const auto gap = [] {
        auto& prefs = LocalPrefsManager::Instance();
        int dishes = 0, purchases = 0;
        for (const auto& [key, piece] : prefs.OwnedFoodDic()) dishes += piece.Type == FoodType::Food;
        for (const auto& [level, count] : prefs.FoodTradeRecord()) purchases += count;
        return dishes - (purchases - prefs.TotalMergeTimes() + prefs.BoardDishLedger());
    };
    food.BuyFoodByLevel(1, false);
    food.BuyFoodByLevel(1, false);
    EXPECT_EQ(gap(), 0);
    Registry().BoxManager()->PresentFood(2);  // two dishes in boxes
    EXPECT_EQ(LocalPrefsManager::Instance().BoardDishLedger(), 2);
    std::vector<int> levelOne;  // the two bought dishes at least
    for (const auto& [key, piece] : food.OwnedFoodDic()) {
        if (piece.FoodLevel == 1) levelOne.push_back(piece.PlatePos);
    }
    ASSERT_GE(levelOne.size(), 2u);
    food.TryMergeFood(1, levelOne[0], 1, levelOne[1], {}, {}, {});
    ASSERT_EQ(LocalPrefsManager::Instance().TotalMergeTimes(), 1);
    EXPECT_EQ(gap(), 0);
    food.DeleteFood(food.OwnedFoodDic().begin()->second.PlatePos, true);
    EXPECT_EQ(gap(), 0);
    EXPECT_EQ(LocalPrefsManager::Instance().BoardDishLedger(), 1);
    world.Restart();
    EXPECT_EQ(gap(), 0);
}

}  // namespace
