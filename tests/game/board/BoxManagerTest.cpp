// Boxes: gift dishes queue on a full board and arrive as plates free, across restarts; offline
// boxes follow their table and today's limits.
#include "BoardHelpers.h"
#include "TestWorld.h"
#include "BusRecorder.h"

#include "game/board/BoxManager.h"
#include "game/config/AutoCsvReaderManager.h"
#include "game/config/BaseConfigManager.h"
#include "game/core/utils/RandomUtil.h"
#include "game/persistence/LocalPrefsManager.h"

#include <gtest/gtest.h>

using Message::MessageName;
using testing_support::BusRecorder;
using testing_support::PlaceDish;
using testing_support::Registry;
using testing_support::TestWorld;

namespace {

// Number of AddFoodToPlate posts that arrive in a box.
std::size_t BoxArrivals(const BusRecorder& bus) {
    std::size_t n = 0;
    // Argument 1 of the message marks an arrival by box, so dishes that reach a plate in other
    // ways are not counted.
    for (const auto& body : bus.Of(MessageName::AddFoodToPlate)) n += body.Get<bool>(1) ? 1 : 0;
    return n;
}

TEST(BoxManagerTest, GiftsWaitOnAFullBoardAndArriveAsPlatesFree) {
    TestWorld world = TestWorld::Booted();
    // Plates run from 0 to 14, so this leaves plate 14 as the one free place. The recorder is
    // created afterwards and does not see these placings.
    for (int pos = 0; pos < 14; ++pos) PlaceDish(pos, 1);
    BusRecorder bus{MessageName::AddFoodToPlate};

    Registry().BoxManager()->PresentFood(3);
    // The first of the three gifts lands inside the call, before any time passes; the other two go
    // to the list and to its saved copy.
    EXPECT_EQ(BoxArrivals(bus), 1u);
    EXPECT_EQ(testing_support::LevelOn(14), 1) << "the first gift takes the last free plate";
    EXPECT_EQ(Registry().BoxManager()->BoxList().size(), 2u);
    EXPECT_EQ(LocalPrefsManager::Instance().BoxWaitToPresent().size(), 2u);
    world.StepSeconds(2);
    EXPECT_EQ(BoxArrivals(bus), 1u) << "nothing arrives while the board is full";

    Registry().FoodDataManager()->DeleteFood(4, true);
    // One freed plate takes one piece, so the arrivals go from 1 to 2 and the saved list from 2 to
    // 1.
    world.StepSeconds(0.55);
    EXPECT_EQ(BoxArrivals(bus), 2u);
    EXPECT_EQ(testing_support::LevelOn(4), 1);
    EXPECT_EQ(LocalPrefsManager::Instance().BoxWaitToPresent().size(), 1u);
    testing_support::ExpectFreePlatesMatchBoard();

    // The last one waits through a restart and arrives after it.
    world.Restart();
    EXPECT_EQ(Registry().BoxManager()->BoxList().size(), 1u);
    Registry().FoodDataManager()->DeleteFood(7, true);
    // A new recorder starts at zero, so its count covers the time after the restart alone.
    BusRecorder after{MessageName::AddFoodToPlate};
    world.StepSeconds(0.55);
    EXPECT_EQ(BoxArrivals(after), 1u);
    EXPECT_TRUE(Registry().BoxManager()->BoxList().empty());
    EXPECT_EQ(Registry().FoodDataManager()->OwnedFoodDic().size(), 15u);
    testing_support::ExpectFreePlatesMatchBoard();
}

TEST(BoxManagerTest, APieceTheTableLacksWaitsWhileThePlaceableOneBehindItArrives) {
    TestWorld world;
    OwnedFoodModel unknown;
    unknown.Type = FoodType::Food;
    unknown.FoodLevel = 999;  // a level a shortened food table does not have
    OwnedFoodModel dish;
    dish.Type = FoodType::Food;
    dish.FoodLevel = 2;
    // Saved before Boot so that start-up loads the list. The unplaceable piece stands first, where
    // it would block the dish if delivery looked at the head of the list alone.
    LocalPrefsManager::Instance().SetBoxWaitToPresent({unknown, dish});
    world.Boot();
    world.StepSeconds(0.55);
    const auto left = LocalPrefsManager::Instance().BoxWaitToPresent();
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left[0].FoodLevel, 999) << "the piece that arrived leaves the list, not the one that waits";
    int level2 = 0;
    for (const auto& [pos, piece] : Registry().FoodDataManager()->OwnedFoodDic()) level2 += piece.FoodLevel == 2 ? 1 : 0;
    // Exactly one such dish: the piece was neither lost nor delivered twice.
    EXPECT_EQ(level2, 1);
}

TEST(BoxManagerTest, OfflineBoxesNeedTheDropLevelAndStopAtTodaysLimits) {
    TestWorld world;
    const int dropLevel = BaseConfigManager::Instance().OfflinePresentBoxLevel();
    // One below the configured level tests the boundary itself, whatever value the table holds.
    LocalPrefsManager::Instance().SetUserLevel(dropLevel - 1);
    world.Boot();
    Registry().BoxManager()->PresentOfflineBox(3);
    EXPECT_TRUE(Registry().FoodDataManager()->OwnedFoodDic().empty()) << "below offline_box_drop_level nothing drops";

    LocalPrefsManager::Instance().SetUserLevel(dropLevel);
    // The level is written straight to the saved values, and the restart makes the managers start
    // from it.
    world.Restart();
    // A fixed seed makes the draw of rewards repeatable.
    RandomUtil::Seed(7);
    // The plain rewards' daily limits (ids 1, 2 and 4) bound today's boxes; the two that want a
    // video (ids 3 and 5) give one piece between them, which is then held unclaimed.
    std::map<std::string, int> limits;
    int plain = 0;
    double videoCoins = 0;
    for (const auto& row : AutoCsvReaderManager::Instance().OfflineBoxRewardCSVAutoModelList()) {
        if (row.watch_video_claim == 0) {
            limits[std::to_string(row.offline_box_reward_id)] = row.daily_num_limited;
            plain += row.daily_num_limited;
        } else if (row.offline_box_reward_id == 3) {
            // Kept to recognise this reward later, since the waiting pieces are told apart by
            // their coin amount.
            videoCoins = row.offline_box_reward_num;
        }
    }
    ASSERT_EQ(limits.size(), 3u);
    // With fewer than 60 plain rewards, the 60 boxes asked for below can use up every plain limit
    // and still leave room for the one video piece.
    ASSERT_LT(plain, 60);
    Registry().BoxManager()->PresentOfflineBox(60);
    auto record = LocalPrefsManager::Instance().DailyOfflineBoxRecord();
    EXPECT_EQ(record["3"] + record["5"], 1);
    // Reading with [] adds a zero entry for an absent id, so both ids are erased before the whole
    // map is compared with the plain limits.
    record.erase("3");
    record.erase("5");
    EXPECT_EQ(record, limits);
    // A piece given is either on the board or still waiting, so the two sizes together must come
    // to plain + 1.
    const std::size_t given = Registry().FoodDataManager()->OwnedFoodDic().size() + Registry().BoxManager()->BoxList().size();
    EXPECT_EQ(given, static_cast<std::size_t>(plain + 1));
    for (const auto& piece : Registry().BoxManager()->BoxList()) {
        if (piece.Type == FoodType::Coins) {
            // The flag must hold in both directions: set on the video amount and clear on any
            // other coin amount.
            EXPECT_EQ(piece.IsNeedWatchVideo, piece.CoinsNum == videoCoins) << "the video coin reward needs a video";
        }
        if (piece.Type == FoodType::Cash) {
            EXPECT_FALSE(piece.RewardId.empty());
        }
    }
    testing_support::ExpectFreePlatesMatchBoard();
}

}  // namespace
