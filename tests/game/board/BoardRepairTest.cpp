// A damaged saved board or box list is repaired on load: what cannot be placed is dropped with
// one log line each, nothing else is lost, and the free plates match the board.
#include "BoardHelpers.h"
#include "TestWorld.h"

#include "game/board/BoardRepair.h"
#include "game/board/BoxManager.h"
#include "game/config/AutoCsvReaderManager.h"
#include "game/economy/ProfitManager.h"
#include "game/persistence/LocalPrefsManager.h"

#include <gtest/gtest.h>

using testing_support::Dish;
using testing_support::Registry;
using testing_support::TestWorld;

namespace {

constexpr const char* kRepairLine = "saved board repaired";

OwnedFoodModel Piece(int pos, FoodType type) {
    OwnedFoodModel model;
    model.PlatePos = pos;
    model.Type = type;
    model.CashNum = 3;
    return model;
}

TEST(BoardRepairTest, DamagedBoardDropsOnlyTheUnplaceablePiecesOnceEach) {
    TestWorld world;
    OwnedFoodModel unknownKind = Dish(6, 1);
    unknownKind.Type = static_cast<FoodType>(7);
    const std::map<std::string, OwnedFoodModel> damaged = {
        {"3", Dish(3, 2)},          // kept
        {"03", Dish(3, 5)},         // a second piece on plate 3
        {"15", Dish(15, 1)},        // no such plate
        {"-1", Dish(-1, 1)},        // no such plate
        {"abc", Dish(0, 1)},        // not a plate number
        {"4", Dish(4, BoardRepair::kMostDishLevels + 1)},  // a level no table can have
        {"5", Dish(5, 0)},          // nor this
        {"6", unknownKind},         // an unknown kind of piece
        {"7", Dish(9, 6)},          // names another plate: it stays where its key puts it
        {"8", Piece(8, FoodType::Cash)},  // kept
    };
    LocalPrefsManager::Instance().SetOwnedFoodDic(damaged);
    world.Boot();

    EXPECT_EQ(world.log().Count(kRepairLine), 8u);
    const auto board = Registry().FoodDataManager()->OwnedFoodDic();
    ASSERT_EQ(board.size(), 3u);
    EXPECT_EQ(board.at("3"), Dish(3, 2));
    EXPECT_EQ(board.at("7"), Dish(7, 6));
    EXPECT_EQ(board.at("8"), Piece(8, FoodType::Cash));
    testing_support::ExpectFreePlatesMatchBoard();
    const auto& rows = AutoCsvReaderManager::Instance().FoodInfoCSVAutoModelList();
    EXPECT_DOUBLE_EQ(Registry().ProfitManager()->TotalProfit().number,
                     rows[1].FoodProfitPerSec().number + rows[5].FoodProfitPerSec().number);

    // The repair is saved: the next start finds nothing to repair.
    world.log().Clear();
    world.Restart();
    EXPECT_EQ(world.log().Count(kRepairLine), 0u);
    EXPECT_EQ(Registry().FoodDataManager()->OwnedFoodDic(), board);
}

TEST(BoardRepairTest, DamagedBoxListKeepsThePiecesThatCanBePlaced) {
    TestWorld world;
    LocalPrefsManager::Instance().SetBoxWaitToPresent({Dish(-1, 2), Dish(-1, 5000), Piece(-1, FoodType::Coins)});
    world.Boot();
    EXPECT_EQ(world.log().Count("saved box list repaired"), 1u);
    EXPECT_EQ(LocalPrefsManager::Instance().BoxWaitToPresent().size(), 2u);
    world.StepSeconds(1.2);
    EXPECT_TRUE(Registry().BoxManager()->BoxList().empty());
    EXPECT_EQ(Registry().FoodDataManager()->OwnedFoodDic().size(), 2u);
    testing_support::ExpectFreePlatesMatchBoard();
}

}  // namespace
