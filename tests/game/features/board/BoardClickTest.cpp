// The board played without dragging: a click picks a dish up (its plate lights up), the next
// click on a plate, a dish or the trash can puts it down there as a drop would, and a second
// click on the dish, Escape or a drag lets go of it.
#include "BoardDragFixture.h"

#include "engine/core/GameObject.h"
#include "engine/ui/UIEventSystem.h"
#include "engine/ui/UISprite.h"
#include "game/features/board/DragDropFoodItem.h"
#include "game/features/board/Plate.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using engine::GameObject;
using engine::UIEventSystem;
using engine::Vector3;
using testing_support::BoardDragTest;
using testing_support::Coins;
using testing_support::kFrame;
using testing_support::LevelOn;
using testing_support::PlaceDish;

enum class Then { PlatePos, DishPos, Trash, SameDish, Escape, DragOther };

struct ClickCase {
    const char* name;
    Then then;
    int target;       // the plate clicked or dragged from after selecting plate 3
    int levelOnFrom;  // plate 3 afterwards
    int levelOnTarget;
};

class BoardClickTest : public BoardDragTest, public ::testing::WithParamInterface<ClickCase> {
protected:
    bool Lit(int pos) { return PlateOn(pos)._PlateBg->spriteName == Plate::PLATE_REALY; }
};

TEST_P(BoardClickTest, ASecondClickDoesWhatADropThereWould) {
    const ClickCase& c = GetParam();
    PlaceDish(3, 1);
    PlaceDish(5, 2);  // another level: a swap
    PlaceDish(6, 1);  // the same level: a merge
    world.Step(1, kFrame);
    const double coinsBefore = Coins();

    testing_support::Tap(world, &DishObject(3), kFrame, "the dish on plate 3");
    ASSERT_EQ(DragDropFoodItem::Selected(), DishObject(3).GetComponent<DragDropFoodItem>());
    EXPECT_TRUE(Lit(3));

    switch (c.then) {
        case Then::PlatePos: testing_support::Tap(world, &PlateOn(c.target)._PlateBg->gameObject(), kFrame); break;
        case Then::DishPos: testing_support::Tap(world, &DishObject(c.target), kFrame); break;
        case Then::Trash: testing_support::Tap(world, GameObject::Find("Trash"), kFrame); break;
        case Then::SameDish: testing_support::Tap(world, &DishObject(3), kFrame); break;
        case Then::Escape:
            UIEventSystem::Key(UIEventSystem::KeyEscape);
            world.Step(1, kFrame);
            break;
        case Then::DragOther:
            fromPos = c.target;
            testing_support::Drag(world, PlaceOf(c.target), PlaceOf(4), kFrame);
            break;
    }
    world.StepSeconds(0.8, kFrame);

    EXPECT_EQ(DragDropFoodItem::Selected(), nullptr) << "the selection outlived the second action";
    EXPECT_FALSE(Lit(3));
    EXPECT_EQ(LevelOn(3), c.levelOnFrom);
    if (c.target >= 0) {
        EXPECT_EQ(LevelOn(c.target), c.levelOnTarget);
    }
    for (int pos : {3, 4, 5, 6}) {
        EXPECT_EQ(DishObject(pos).activeSelf(), LevelOn(pos) > 0) << pos;
        if (LevelOn(pos) > 0) {
            EXPECT_EQ(DishObject(pos).transform().localPosition, Vector3{}) << pos;
        }
    }
    testing_support::ExpectFreePlatesMatchBoard();
    if (c.then == Then::Trash) {
        EXPECT_GT(Coins(), coinsBefore);  // the refund
    } else {
        EXPECT_DOUBLE_EQ(Coins(), coinsBefore);
    }
    // Escape with nothing selected went nowhere else: the main view is still there.
    EXPECT_TRUE(GameUIUtils::HasShowWindow(WindowID::MainView));
}

INSTANTIATE_TEST_SUITE_P(
    Clicks, BoardClickTest,
    ::testing::Values(ClickCase{"EmptyPlateMoves", Then::PlatePos, 4, 0, 1},
                      ClickCase{"EqualDishMerges", Then::DishPos, 6, 0, 2},
                      ClickCase{"OtherLevelSwaps", Then::DishPos, 5, 2, 1},
                      ClickCase{"TrashDiscards", Then::Trash, -1, 0, 0},
                      ClickCase{"SameDishLetsGo", Then::SameDish, -1, 1, 0},
                      ClickCase{"EscapeLetsGo", Then::Escape, -1, 1, 0},
                      ClickCase{"DragOfAnotherDishLetsGoAndMoves", Then::DragOther, 6, 1, 0}),
    [](const ::testing::TestParamInfo<ClickCase>& param) { return std::string(param.param.name); });

TEST_F(BoardDragTest, EscapeLetsGoOfTheDishBeforeItClosesTheTopWindow) {
    PlaceDish(3, 1);
    world.Step(1, kFrame);
    testing_support::Tap(world, &DishObject(3), kFrame);
    GameUIUtils::ShowWindow(WindowID::SettingView);
    world.StepSeconds(1, kFrame);
    ASSERT_TRUE(GameUIUtils::HasShowWindow(WindowID::SettingView));
    UIEventSystem::Key(UIEventSystem::KeyEscape);
    world.StepSeconds(1, kFrame);
    EXPECT_EQ(DragDropFoodItem::Selected(), nullptr);
    EXPECT_TRUE(GameUIUtils::HasShowWindow(WindowID::SettingView));
    UIEventSystem::Key(UIEventSystem::KeyEscape);
    world.StepSeconds(1, kFrame);
    EXPECT_FALSE(GameUIUtils::HasShowWindow(WindowID::SettingView));
    EXPECT_EQ(LevelOn(3), 1);
}

}  // namespace
