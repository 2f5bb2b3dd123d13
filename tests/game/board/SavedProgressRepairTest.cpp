// Values the game derives from the board are mended on load from what survived: the highest
// dish level made is at least the highest dish on the board (so reached levels do not unlock
// again, and the quick-buy level follows), damaged purchase counts are brought into range, and a
// shortened food table keeps the dishes it lacks in the save until it has them again.
#include "BoardHelpers.h"
#include "TableValues.h"
#include "TestWorld.h"

#include "engine/core/Application.h"
#include "engine/core/Resources.h"
#include "engine/platform/PlayerPrefs.h"
#include "game/board/BoxManager.h"
#include "game/board/QuickBuyHandler.h"
#include "game/config/AutoCsvReaderManager.h"
#include "game/core/windows/WindowID.h"
#include "game/economy/MoneyDataManager.h"
#include "game/persistence/CustomPlayerPrefes.h"
#include "game/persistence/LocalPrefsManager.h"
#include "game/ui/facade/GameUIUtils.h"

#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <optional>

using testing_support::Dish;
using testing_support::LevelOn;
using testing_support::Registry;
using testing_support::TestWorld;

namespace {

constexpr const char* kLevelRepair = "saved progress repaired";

// The saved highest level as a damaged store may hold it: a number, text that does not read,
// or nothing at all.
struct StoredMax {
    std::optional<int> value;
    bool unreadable = false;
};

void Store(const StoredMax& stored) {
    if (stored.unreadable) {
        engine::PlayerPrefs::SetString(CustomPlayerPrefes::MD5TheKey("max_food_level"), "not a level");
    } else if (stored.value) {
        LocalPrefsManager::Instance().SetMaxFoodLevel(*stored.value);
    }
}

std::map<std::string, OwnedFoodModel> BoardUpTo(int top) {
    std::map<std::string, OwnedFoodModel> board;
    if (top >= 1) board["2"] = Dish(2, top);
    board["3"] = Dish(3, 5);
    board["4"] = Dish(4, 5);
    return board;
}

// The quick-buy level of an undamaged save with this highest level and board.
int CleanQuickBuyLevel(int maxFoodLevel, int top) {
    TestWorld world;
    LocalPrefsManager::Instance().SetMaxFoodLevel(maxFoodLevel);
    LocalPrefsManager::Instance().SetOwnedFoodDic(BoardUpTo(top));
    world.Boot();
    return QuickBuyHandler().CurrentQuickBuyLevel();
}

TEST(SavedProgressRepairTest, TheHighestLevelIsMendedFromTheBoardOnceWithOneLine) {
    struct Case {
        const char* what;
        StoredMax stored;
        int boardTop;  // the highest dish on the saved board besides two level-5 dishes
        int expected;
    };
    const Case cases[] = {
        {"unreadable, level-13 dish", {std::nullopt, true}, 13, 13},
        {"lost merges, level-13 dish", {4}, 13, 13},
        {"zero, level-6 dish", {0}, 6, 6},
        {"negative, only level 5", {-5}, 0, 5},
        {"never saved, level-7 dish", {}, 7, 7},
        {"above the board: kept", {13}, 0, 13},
        {"equal: kept", {13}, 13, 13},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int reference = CleanQuickBuyLevel(c.expected, c.boardTop);
        TestWorld world;
        Store(c.stored);
        LocalPrefsManager::Instance().SetOwnedFoodDic(BoardUpTo(c.boardTop));
        world.Boot();
        const bool mended = !c.stored.value || *c.stored.value < c.expected;
        EXPECT_EQ(LocalPrefsManager::Instance().MaxFoodLevel(), c.expected);
        EXPECT_EQ(world.log().Count(kLevelRepair), mended ? 1u : 0u);
        EXPECT_EQ(QuickBuyHandler().CurrentQuickBuyLevel(), reference);

        // A level already reached unlocks nothing and pays the plain merge experience.
        const int exp = LocalPrefsManager::Instance().CurrentUserExp();
        Registry().FoodDataManager()->TryMergeFood(5, 3, 5, 4, {}, {}, {});
        world.StepSeconds(2);
        EXPECT_EQ(LevelOn(4), 6);
        if (c.expected >= 6) {
            EXPECT_FALSE(GameUIUtils::HasShowWindow(WindowID::UnlockFoodView));
            EXPECT_EQ(LocalPrefsManager::Instance().CurrentUserExp(), exp + Registry().FoodDataManager()->FoodInfo(6)->merge_exp);
        }

        world.log().Clear();
        world.Restart();
        EXPECT_EQ(world.log().Count(kLevelRepair), 0u) << "the mend was saved";
    }
}

TEST(SavedProgressRepairTest, PurchaseCountsOutOfRangeAreBroughtInOnLoadAndCannotOverflow) {
    TestWorld world;
    LocalPrefsManager::Instance().SetFoodTradeRecord({{"1", -3}, {"2", INT_MAX}, {"3", 5}, {"4", INT_MIN}});
    world.Boot();
    auto& food = *Registry().FoodDataManager();
    EXPECT_EQ(world.log().Count("saved purchase count repaired"), 3u);
    const std::map<std::string, std::int32_t> expected = {
        {"1", 0}, {"2", FoodDataManager::kMostPurchases}, {"3", 5}, {"4", 0}};
    EXPECT_EQ(food.FoodTradeRecord(), expected);
    EXPECT_EQ(LocalPrefsManager::Instance().FoodTradeRecord(), expected);
    EXPECT_DOUBLE_EQ(food.GetFoodPrice(1).number, testing_support::FoodRow(1).FoodOriginPrice().number) << "a negative count no longer makes a dish cheaper";

    food.BuyFoodByLevel(1, false);
    EXPECT_EQ(food.FoodTradeRecord().at("1"), 1) << "counting goes on from the repaired count";

    // The clamped count prices the dish out of reach: it is refused, and the count stays in range.
    Registry().MoneyDataManager()->AddMoney(BigNumber().SetNumber(1, 30));
    food.BuyFoodByLevel(2, false);
    EXPECT_EQ(food.FoodTradeRecord().at("2"), FoodDataManager::kMostPurchases);
    world.log().Clear();
    world.Restart();
    EXPECT_EQ(world.log().Count("saved purchase count repaired"), 0u) << "the repair was saved";
    EXPECT_EQ(Registry().FoodDataManager()->FoodTradeRecord().at("1"), 1);
}

// The shipped resources with a food table cut after `levels` rows.
class ShortFoodTable {
public:
    explicit ShortFoodTable(int levels) : saved_(engine::Application::resourcesPath()) {
        namespace fs = std::filesystem;
        const fs::path real = saved_;
        const fs::path copy = dir_.path();
        for (const auto& entry : fs::directory_iterator(real)) {
            if (entry.path().filename() != "CSVChart") fs::create_directory_symlink(entry.path(), copy / entry.path().filename());
        }
        fs::create_directories(copy / "CSVChart");
        for (const auto& entry : fs::directory_iterator(real / "CSVChart")) {
            if (entry.path().filename() != "FoodInfo.csv") fs::create_symlink(entry.path(), copy / "CSVChart" / entry.path().filename());
        }
        std::ifstream in(real / "CSVChart" / "FoodInfo.csv");
        std::ofstream out(copy / "CSVChart" / "FoodInfo.csv");
        std::string line;
        for (int row = 0; row < levels + 2 && std::getline(in, line); ++row) out << line << '\n';  // two header rows
        engine::Application::SetResourcesPath(copy.string());
        engine::Resources::ClearCache();
    }
    ~ShortFoodTable() {
        engine::Application::SetResourcesPath(saved_);
        engine::Resources::ClearCache();
    }

private:
    std::string saved_;
    testing_support::TempDir dir_;
};

TEST(SavedProgressRepairTest, AShortenedFoodTableKeepsTheDishesItLacksUntilItHasThemAgain) {
    TestWorld world;
    const std::map<std::string, OwnedFoodModel> board = {{"0", Dish(0, 3)}, {"5", Dish(5, 12)}, {"6", Dish(6, 12)}};
    LocalPrefsManager::Instance().SetOwnedFoodDic(board);
    LocalPrefsManager::Instance().SetMaxFoodLevel(12);
    OwnedFoodModel waiting = Dish(-1, 11);
    LocalPrefsManager::Instance().SetBoxWaitToPresent({waiting});
    {
        ShortFoodTable table(10);
        world.Restart();
        auto& food = *Registry().FoodDataManager();
        ASSERT_EQ(food.FoodLevelCount(), 10);
        // Out of play: not on the board, earning nothing, their plates not offered to new dishes.
        EXPECT_EQ(food.OwnedFoodDic().size(), 1u);
        EXPECT_EQ(food.KeptAside().size(), 2u);
        EXPECT_EQ(LevelOn(5), 0);
        const auto& free = Registry().PlateManager()->EmptyPlateList();
        EXPECT_EQ(std::count(free.begin(), free.end(), 5), 0);
        EXPECT_EQ(std::count(free.begin(), free.end(), 6), 0);
        EXPECT_EQ(free.size(), 12u);
        EXPECT_EQ(world.log().Count("repaired"), 0u) << "nothing was dropped or mended";

        // Play goes on around them, and every save of the board keeps them.
        world.StepSeconds(1);
        EXPECT_EQ(Registry().BoxManager()->BoxList().size(), 1u) << "a waiting dish the table lacks keeps waiting";
        food.BuyFoodByLevel(1, false);
        food.MoveFood(0, 5, 3);
        EXPECT_EQ(LevelOn(0), 3) << "a kept plate takes no dish";
        const auto saved = LocalPrefsManager::Instance().OwnedFoodDic();
        EXPECT_EQ(saved.size(), 4u);
        EXPECT_EQ(saved.at("5"), Dish(5, 12));
        EXPECT_EQ(saved.at("6"), Dish(6, 12));
        world.Restart();
        EXPECT_EQ(Registry().FoodDataManager()->KeptAside().size(), 2u);
    }

    // The full table again: the dishes are back on their plates, and the waiting one lands.
    world.Restart();
    EXPECT_TRUE(Registry().FoodDataManager()->KeptAside().empty());
    EXPECT_EQ(LevelOn(5), 12);
    EXPECT_EQ(LevelOn(6), 12);
    EXPECT_EQ(LevelOn(0), 3);
    world.StepSeconds(1);
    EXPECT_TRUE(Registry().BoxManager()->BoxList().empty());
    EXPECT_EQ(Registry().FoodDataManager()->OwnedFoodDic().size(), 5u);
    testing_support::ExpectFreePlatesMatchBoard();
}

}  // namespace
