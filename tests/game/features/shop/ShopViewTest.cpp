// The food shop through taps: forty levels drawn by five recycled rows (each always showing the
// level of its place), the locked levels, the raised price shown at once, buy buttons following
// the coins, and the full-board hint that spends nothing.
#include "BoardHelpers.h"
#include "FeatureWindowTest.h"

#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/widgets/UIWrapContent.h"
#include "game/config/AutoCsvReaderManager.h"
#include "game/config/BaseConfigManager.h"
#include "game/economy/MoneyDataManager.h"
#include "game/features/shop/ShopBtn.h"
#include "game/features/shop/ShopItem.h"
#include "game/features/shop/ShopItemInfoModel.h"
#include "game/features/shop/ShopView.h"
#include "game/ui/smallwindows/HintView.h"

#include "TempDir.h"
#include "engine/core/Application.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

namespace {

using engine::GameObject;
using testing_support::Registry;

constexpr WindowID kView = WindowID::ShopView;

// Drives the real shop window through taps, drags and wheel notches, then reads the results back
// from its widgets and the managers. View() asks for the window on each call and Grid()
// dereferences it unchecked, so BootWithBest has to succeed before any row helper is used.
class ShopViewTest : public testing_support::FeatureWindowTest {
protected:
    static int ShopLevel() { return BaseConfigManager::Instance().ShopBtnUnlockLevel(); }
    // A player at the shop's level whose best dish ever was `maxLevel`.
    void BootWithBest(int maxLevel) {
        BootAtLevel(ShopLevel(), [maxLevel] { LocalPrefsManager::Instance().SetMaxFoodLevel(maxLevel); });
        Tap(Named("ShopBtn"), "the shop button");
        Settle();
        // A failed ASSERT leaves only this helper, not the test that called it, so the lines after
        // the call still run.
        ASSERT_TRUE(Shown(kView));
    }
    static ShopView* View() { return dynamic_cast<ShopView*>(UICenterMasterManager::Instance().GetGameWindow(kView)); }
    static GameObject* Grid() { return View()->FindObject(ShopView::GRID); }
    // The row now showing `level`, if any.
    static GameObject* RowOf(int level) {
        // Rows are found by name, and a recycled row is renamed when it takes another level. A
        // pointer from here therefore stands for its level only until the list scrolls.
        for (const auto& row : Grid()->children()) {
            if (row->name == std::to_string(level)) return row.get();
        }
        return nullptr;
    }
    static std::string Text(GameObject* row, const char* part) { return row->FindInChildren(part)->GetComponent<engine::UILabel>()->text; }
    static std::string Sprite(GameObject* row) { return row->FindInChildren(ShopItem::FOOD_ICON)->GetComponent<engine::UISprite>()->spriteName; }
    static void SetCoins(double n) {
        BigNumber& coins = Registry().MoneyDataManager()->CurrentMoney();
        BigNumber amount;
        amount.SetNumber(n);
        // CurrentMoney() hands out a reference, so a copy is subtracted: the amount cannot change
        // along with the balance. Emptying first and then adding makes `n` the whole balance,
        // whatever was there before.
        Registry().MoneyDataManager()->MinusMoney(BigNumber(coins));
        Registry().MoneyDataManager()->AddMoney(amount);
    }
    // Every row shows the level of its place: named and filled with |slot| + 1.
    static void ExpectRowsMatchTheirPlaces(std::set<int>& seen) {
        const auto& rows = Grid()->children();
        ASSERT_EQ(rows.size(), static_cast<std::size_t>(ShopView::WrapContentMaxNum));
        const float item = Grid()->GetComponent<engine::UIWrapContent>()->itemSize;
        for (const auto& row : rows) {
            // Places run downward from y = 0, one itemSize apart: a row at -3 * itemSize is slot 3
            // and must show level 4. Rounding absorbs small float errors in the position.
            const int level = static_cast<int>(std::lround(-row->transform().localPosition.y / item)) + 1;
            EXPECT_EQ(row->name, std::to_string(level));
            EXPECT_EQ(Text(row.get(), ShopItem::LEVEL_LABEL), std::to_string(level));
            EXPECT_EQ(row->GetComponent<ShopItem>()->Model()->Level, level);
            // The set gathers levels over repeated calls, so a test can prove that the whole list
            // came by although only five rows exist at once.
            seen.insert(level);
        }
    }
};

TEST_F(ShopViewTest, FortyLevelsScrollThroughFiveRowsEachShowingTheLevelOfItsPlace) {
    BootWithBest(10);
    // The list counts from 0, so index 9 is its tenth row, matching the best dish of 10 booted
    // above.
    const int buyable = AutoCsvReaderManager::Instance().FoodBuyCSVAutoModelList()[9].can_buy_food_level;
    ASSERT_EQ(View()->Models().size(), 40u);
    for (const ShopItemInfoModel& model : View()->Models()) EXPECT_EQ(model.IsUnlock, model.Level <= buyable) << model.Level;
    std::set<int> seen;
    ExpectRowsMatchTheirPlaces(seen);
    EXPECT_EQ(seen, (std::set<int>{1, 2, 3, 4, 5}));
    EXPECT_EQ(Text(RowOf(1), ShopItem::PRICE_LABEL), Registry().FoodDataManager()->GetFoodPrice(1).ToString());
    EXPECT_EQ(Sprite(RowOf(1)), "1");

    // Drag the list up, a row's worth at a time, to its end and back.
    GameObject* scroll = View()->FindObject(ShopView::SCROLL_VIEW);
    const engine::Vector3 centre = testing_support::TapPoint(*scroll) + engine::Vector3{-300, 0, 0};
    // The cap of 30 drags ends the loop if the list stops moving; the missing levels then fail the
    // count below instead of hanging the test.
    for (int i = 0; i < 30 && !seen.count(40); ++i) {
        testing_support::Drag(world, centre + engine::Vector3{0, -150, 0}, centre + engine::Vector3{0, 150, 0}, kFrame);
        world.StepSeconds(0.3, kFrame);
        ExpectRowsMatchTheirPlaces(seen);
    }
    // Reaching level 40 is not enough: a drag that jumped past some levels would leave fewer than
    // 40 in the set.
    EXPECT_EQ(seen.size(), 40u) << "every level came by";
    GameObject* locked = RowOf(40);
    ASSERT_NE(locked, nullptr);
    EXPECT_EQ(Sprite(locked), ShopItem::LOCKED_SPRITE);
    EXPECT_EQ(Text(locked, ShopItem::PRICE_LABEL), "Locked");
    EXPECT_FALSE(locked->GetComponent<ShopItem>()->IsBuyEnabled());
    // `seen` is already full on the way back, so the loop watches for row 1 instead, and the
    // helper serves only to check names against places.
    for (int i = 0; i < 30 && !RowOf(1); ++i) {
        testing_support::Drag(world, centre + engine::Vector3{0, 150, 0}, centre + engine::Vector3{0, -150, 0}, kFrame);
        world.StepSeconds(0.3, kFrame);
        ExpectRowsMatchTheirPlaces(seen);
    }
    EXPECT_NE(RowOf(1), nullptr);
}

TEST_F(ShopViewTest, TheWheelOverTheListScrollsItToItsEndAndBack) {
    BootWithBest(10);
    std::set<int> seen;
    GameObject* scroll = View()->FindObject(ShopView::SCROLL_VIEW);
    // Between two rows, over the window's backdrop: the list drawn there takes the wheel too.
    const engine::Vector3 over = testing_support::TapPoint(*scroll) + engine::Vector3{-300, 0, 0};
    // Taken before the first notch; both the distance of that notch and the return to the top are
    // measured from it.
    const float topY = scroll->transform().localPosition.y;
    ExpectRowsMatchTheirPlaces(seen);
    testing_support::Wheel(world, over, -1, kFrame);
    EXPECT_GT(scroll->transform().localPosition.y, topY + 20) << "one notch moved the list up";
    // Rows are read before each notch, so the starting position is covered too. One more notch
    // follows the reading that finds level 40, and the call after the loop checks where that left
    // the rows.
    for (int i = 0; i < 200 && !seen.count(40); ++i) {
        ExpectRowsMatchTheirPlaces(seen);
        testing_support::Wheel(world, over, -1, kFrame);
    }
    ExpectRowsMatchTheirPlaces(seen);
    EXPECT_EQ(seen.size(), 40u) << "every level came by";
    // At the end it stays: the last level's row is the bottom one and the wheel moves nothing.
    for (int i = 0; i < 5; ++i) testing_support::Wheel(world, over, -1, kFrame);
    // Level 40 having a row does not prove that the list has stopped, so the extra notches above
    // push it against its end before this position is taken.
    const float endY = scroll->transform().localPosition.y;
    testing_support::Wheel(world, over, -1, kFrame);
    EXPECT_EQ(scroll->transform().localPosition.y, endY);
    ASSERT_NE(RowOf(40), nullptr);
    // Larger y is higher on the screen, so no row may lie below that of level 40.
    for (const auto& row : Grid()->children()) EXPECT_GE(row->transform().position().y, RowOf(40)->transform().position().y);
    for (int i = 0; i < 200 && !RowOf(1); ++i) testing_support::Wheel(world, over, 1, kFrame);
    // These notches go on after row 1 is back, to show that the list stops at its starting height.
    for (int i = 0; i < 5; ++i) testing_support::Wheel(world, over, 1, kFrame);
    ASSERT_NE(RowOf(1), nullptr);
    EXPECT_NEAR(scroll->transform().localPosition.y, topY, 0.5f) << "back at the top, not past it";
}

TEST_F(ShopViewTest, ABuyShowsTheRaisedPriceAtOnceAndAFullBoardSpendsNothing) {
    BootWithBest(1);  // only level 1 can be bought
    // Both row pointers are kept for the whole test, which holds because nothing here scrolls the
    // list.
    GameObject* first = RowOf(1);
    GameObject* second = RowOf(2);
    EXPECT_EQ(Text(second, ShopItem::PRICE_LABEL), "Locked");
    EXPECT_EQ(Sprite(second), ShopItem::LOCKED_SPRITE);

    // The buy button follows the coins.
    SetCoins(1);
    EXPECT_FALSE(first->GetComponent<ShopItem>()->IsBuyEnabled());
    Tap(first->FindInChildren(ShopItem::BUY_BUTTON));
    EXPECT_EQ(Registry().FoodDataManager()->OwnedFoodDic().size(), 0u) << "nothing bought without the coins";
    SetCoins(1e6);
    EXPECT_TRUE(first->GetComponent<ShopItem>()->IsBuyEnabled());

    // The old text is kept because the label has to differ from it and also equal the manager's
    // new price; the second check alone would pass if the price never rose.
    const std::string before = Text(first, ShopItem::PRICE_LABEL);
    Tap(first->FindInChildren(ShopItem::BUY_BUTTON));
    EXPECT_EQ(Registry().FoodDataManager()->OwnedFoodDic().size(), 1u);
    EXPECT_EQ(Registry().FoodDataManager()->OwnedFoodDic().begin()->second.FoodLevel, 1);
    EXPECT_NE(Text(first, ShopItem::PRICE_LABEL), before);
    EXPECT_EQ(Text(first, ShopItem::PRICE_LABEL), Registry().FoodDataManager()->GetFoodPrice(1).ToString());
    // A locked row does nothing.
    Tap(second->FindInChildren(ShopItem::BUY_BUTTON));
    EXPECT_EQ(Registry().FoodDataManager()->OwnedFoodDic().size(), 1u);

    // A full board: the hint, and the coins stay.
    for (int pos = 0; pos < 15; ++pos) {
        // The dish bought above already holds a plate, so taken plates are skipped. Levels repeat
        // as 1, 2, 3 by position, so plates next to each other in number never hold equal dishes.
        if (!Registry().FoodDataManager()->GetFoodInPlateInfo(pos)) testing_support::PlaceDish(pos, 1 + pos % 3);
    }
    // This must be a copy: bound as a reference, it would follow the balance and the comparison at
    // the end would always pass.
    BigNumber coins = Registry().MoneyDataManager()->CurrentMoney();
    Tap(first->FindInChildren(ShopItem::BUY_BUTTON));
    EXPECT_TRUE(Shown(WindowID::HintView));
    auto* hint = dynamic_cast<HintView*>(UICenterMasterManager::Instance().GetGameWindow(WindowID::HintView));
    ASSERT_NE(hint, nullptr);
    EXPECT_EQ(hint->label->text, "No empty plate left!");
    EXPECT_TRUE(Registry().MoneyDataManager()->CurrentMoney().Equals(coins));
}

TEST_F(ShopViewTest, TheButtonStaysShutBelowItsLevel) {
    // One level short is the closest case that must still be locked.
    BootAtLevel(ShopLevel() - 1);
    auto* btn = Named("ShopBtn")->GetComponent<ShopBtn>();
    EXPECT_FALSE(btn->IsUnlocked());
    EXPECT_EQ(Named("ShopBtn")->FindInChildren("LevelLabel")->GetComponent<engine::UILabel>()->text, "lv." + std::to_string(ShopLevel()));
    Tap(Named("ShopBtn"));
    Settle();
    EXPECT_FALSE(Shown(kView));
}

// The shipped resources with the shop's unlock level set to `level`.
std::string ResourcesWithShopAt(const testing_support::TempDir& dir, int level) {
    namespace fs = std::filesystem;
    // The edit is made in a copy under the temporary directory, so the shipped tables stay as they
    // are for other tests.
    const fs::path copy = fs::path(dir.path()) / "resources";
    fs::copy(PLATEFUL_RESOURCES_DIR, copy, fs::copy_options::recursive);
    const fs::path table = copy / "CSVChart" / "BaseConfig.csv";
    std::ifstream in(table);
    std::ostringstream out;
    for (std::string line; std::getline(in, line);) {
        // rfind with position 0 tests only the start of the line, and the comma in the key keeps
        // longer keys with the same beginning from matching. The whole line is replaced: for level
        // 0 it becomes "shop_unlock_user_level,0".
        if (line.rfind("shop_unlock_user_level,", 0) == 0) line = "shop_unlock_user_level," + std::to_string(level);
        out << line << "\n";
    }
    in.close();
    // Opening the table for writing empties it, so it has been read completely and closed by now.
    // The temporary stream closes at the end of this statement, which puts the full text on disk
    // before the path is returned.
    std::ofstream(table) << out.str();
    return copy.string();
}

TEST_F(ShopViewTest, AnUnlockLevelOfZeroOpensTheShopFromTheStart) {
    testing_support::TempDir dir;
    const std::string shipped = engine::Application::resourcesPath();
    // The path is set before the boot so that the game starts with the edited table.
    engine::Application::SetResourcesPath(ResourcesWithShopAt(dir, 0));
    BootAtLevel(1);
    auto* btn = Named("ShopBtn")->GetComponent<ShopBtn>();
    EXPECT_TRUE(btn->IsUnlocked());
    Tap(Named("ShopBtn"));
    Settle();
    EXPECT_TRUE(Shown(kView));
    // The path is static and would carry over into later tests. The checks above are EXPECTs,
    // which do not leave the test on failure, so this line is still reached.
    engine::Application::SetResourcesPath(shipped);
}

}  // namespace
