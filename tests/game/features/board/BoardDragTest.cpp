// The board on the main screen, played with the pointer in the booted headless game: a dish
// pressed, dragged and released over a plate, another dish, the trash can or nothing at all.
// Steps of 1/64 s keep game time exact.
#include "BoardDragFixture.h"
#include "TableValues.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/UIEventSystem.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/anim/Animation.h"
#include "engine/ui/anim/UISpriteAnimation.h"
#include "game/board/PlateManager.h"
#include "game/config/BaseConfigManager.h"
#include "game/core/message/MessageManager.h"
#include "game/economy/ExpManager.h"
#include "game/economy/MoneyDataManager.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/tween/Motion.h"
#include "game/economy/ProfitManager.h"
#include "game/features/board/Plate.h"
#include "game/features/board/PlatesViewManager.h"
#include "game/features/board/StaticFood.h"
#include "game/features/board/TrashItem.h"
#include "game/persistence/LocalPrefsManager.h"
#include "game/ui/facade/GameUIUtils.h"

#include "engine/core/Screen.h"
#include "engine/ui/UIRoot.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <cmath>
#include <string>

using engine::GameObject;
using engine::UIEventSystem;
using engine::Vector3;
using testing_support::LevelOn;
using testing_support::PlaceDish;
using testing_support::Registry;

namespace {

using testing_support::BoardDragTest;
using testing_support::Coins;
using testing_support::kFrame;
using testing_support::ProfitPerSec;
using testing_support::Value;

TEST_F(BoardDragTest, PlatesStandWhereTheLayoutPutsThemAndStartEmpty) {
    for (int pos = 0; pos < 15; ++pos) {
        EXPECT_EQ(PlateOn(pos).currentPos, pos);
        EXPECT_EQ(PlateOn(pos)._PlateBg->gameObject().tag, "plate") << pos;
        EXPECT_FALSE(DishObject(pos).activeSelf()) << pos;
    }
    EXPECT_EQ(plates->PlateAt(0)->transform().localPosition, (Vector3{-300, 540, 0}));
    EXPECT_EQ(plates->PlateAt(14)->transform().localPosition, (Vector3{300, -540, 0}));
    EXPECT_FALSE(world.log().Contains("template")) << "the main view's template has a fault";
}

TEST_F(BoardDragTest, DuringSpeedUpADishPaysTheSameAmountOnAShorterCycle) {
    const int multi = BaseConfigManager::Instance().SpeedUpMulti();
    ASSERT_GT(multi, 1);
    Message::MessageManager::Instance().SendMessage(Message::MessageName::OnSpeedUpStateChanged, {true});
    PlaceDish(7, 1);  // a cycle's coins, `multi` times as often
    const double cycle = testing_support::DishCycleSeconds(1);
    const double pays = testing_support::DishProfitPerSec(1) * cycle;
    world.Step(1, kFrame);
    const double before = Coins();
    world.StepSeconds(cycle / multi + 0.05, kFrame);
    EXPECT_DOUBLE_EQ(Coins(), before + pays);
    Message::MessageManager::Instance().SendMessage(Message::MessageName::OnSpeedUpStateChanged, {false});
    world.StepSeconds(cycle / multi, kFrame);
    EXPECT_DOUBLE_EQ(Coins(), before + pays);
}

// The coin pop of a payout rises as it fades; with reduced motion it fades where it stands.
TEST_F(BoardDragTest, ThePayoutPopRisesUnlessMotionIsReduced) {
    PlaceDish(7, 1);  // pays every 2 seconds
    for (const bool reduced : {false, true}) {
        SCOPED_TRACE(reduced);
        engine::Motion::SetReduced(reduced);
        engine::UILabel* pop = FoodOn(7)._ProfitLabel;
        ASSERT_NE(pop, nullptr);
        const double before = Coins();
        while (Coins() == before) world.Step(1, kFrame);
        const float y0 = pop->transform().localPosition.y;
        world.StepSeconds(0.5, kFrame);
        ASSERT_TRUE(pop->gameObject().activeSelf());
        EXPECT_LT(pop->alpha, 0.6f) << "fading either way";
        if (reduced) {
            EXPECT_FLOAT_EQ(pop->transform().localPosition.y, y0);
        } else {
            EXPECT_GT(pop->transform().localPosition.y, y0 + 20);
        }
        world.StepSeconds(1, kFrame);
    }
    engine::Motion::SetReduced(false);
}

TEST_F(BoardDragTest, ADishDroppedInTheTrashShowsItsRefundRisingOverTheCan) {
    PlaceDish(12, 2);
    world.Step(1, kFrame);
    auto* trash = GameObject::Find("Trash")->GetComponent<TrashItem>();
    ASSERT_NE(trash, nullptr);
    const double coinsBefore = Coins();
    fromPos = 12;
    DragAndHold(PlaceOf(12), trash->transform().position());
    world.StepSeconds(0.3, kFrame);
    EXPECT_NEAR(trash->transform().localScale.x, TrashItem::scaleCoefficient, 1e-4);  // open while a dish is held
    Release(trash->transform().position());
    EXPECT_EQ(LevelOn(12), 0);
    BigNumber refund = trash->TrashMoney();
    EXPECT_DOUBLE_EQ(Coins(), coinsBefore + Value(refund));
    // The can gulps and puffs first; the refund rises 0.2 s before the gulp ends.
    EXPECT_TRUE(trash->_TrashAnimation->IsPlaying(TrashItem::TRASH_NAME));
    EXPECT_TRUE(trash->IsSmoking());
    ASSERT_GT(trash->waitForSeconds, 0);
    EXPECT_DOUBLE_EQ(trash->waitForSeconds, trash->animationLength - 0.2);
    EXPECT_FALSE(trash->_TrashMoneyLabel->gameObject().activeSelf());
    world.StepSeconds(trash->waitForSeconds, kFrame);
    ASSERT_TRUE(trash->_TrashMoneyLabel->gameObject().activeSelf());
    EXPECT_EQ(trash->_TrashMoneyLabel->text, "+" + refund.ToString());
    const float startY = trash->_TrashMoneyLabel->transform().localPosition.y;
    world.StepSeconds(0.5, kFrame);
    EXPECT_GT(trash->_TrashMoneyLabel->transform().localPosition.y, startY);
    world.StepSeconds(0.6, kFrame);
    EXPECT_FALSE(trash->_TrashMoneyLabel->gameObject().activeSelf());
    EXPECT_FALSE(trash->IsSmoking());  // the puff has switched itself off
    EXPECT_NEAR(trash->transform().localScale.x, 1.0f, 1e-4);
}

// Screen pixels of a widget's corners: left, top, right, bottom.
struct PixelBox {
    float left, top, right, bottom;
    bool Overlaps(const PixelBox& o) const { return left < o.right && o.left < right && top < o.bottom && o.top < bottom; }
    bool OnScreen() const {
        return left >= 0 && top >= 0 && right <= static_cast<float>(engine::Screen::width) &&
               bottom <= static_cast<float>(engine::Screen::height);
    }
};
PixelBox PixelsOf(const engine::UIWidget& widget) {
    PixelBox box{1e9f, 1e9f, -1e9f, -1e9f};
    for (const Vector3& corner : widget.WorldCorners()) {
        float x = 0, y = 0;
        engine::UIRoot::UIToScreen(corner, x, y);
        box = {std::min(box.left, x), std::min(box.top, y), std::max(box.right, x), std::max(box.bottom, y)};
    }
    return box;
}

// While a dish is held the can opens wide: its lid must not stand over a plate the dish may be
// bound for, and the refund that rises after a drop must be where the player can read it.
TEST_F(BoardDragTest, TheOpenTrashLidCoversNoPlateAndItsRefundIsOnScreen) {
    PlaceDish(12, 2);
    world.Step(1, kFrame);
    auto* trash = GameObject::Find("Trash")->GetComponent<TrashItem>();
    ASSERT_NE(trash, nullptr);
    fromPos = 12;
    DragAndHold(PlaceOf(12), trash->transform().position());
    world.StepSeconds(0.4, kFrame);
    ASSERT_NE(trash->_Lid, nullptr);
    auto* lid = trash->_Lid->GetComponent<engine::UISprite>();
    ASSERT_NE(lid, nullptr);
    const PixelBox open = PixelsOf(*lid);
    for (int pos = 0; pos < 15; ++pos) {
        auto* bg = plates->PlateAt(pos)->FindInChildren("Bg")->GetComponent<engine::UISprite>();
        EXPECT_FALSE(open.Overlaps(PixelsOf(*bg))) << "the open lid stands over plate " << pos;
    }
    Release(trash->transform().position());
    world.StepSeconds(trash->waitForSeconds + 0.05, kFrame);
    ASSERT_TRUE(trash->_TrashMoneyLabel->gameObject().activeSelf());
    for (int i = 0; i < 2; ++i) {
        const PixelBox refund = PixelsOf(*trash->_TrashMoneyLabel);
        EXPECT_TRUE(refund.OnScreen()) << "refund label at x " << refund.left << ".." << refund.right << ", y " << refund.top
                                       << ".." << refund.bottom;
        world.StepSeconds(0.45, kFrame);  // and where it ends its rise
    }
}

TEST_F(BoardDragTest, DraggingADishOntoAnEqualDishMergesItAndPaysExperienceAndProfit) {
    PlaceDish(3, 1);
    PlaceDish(4, 1);
    PlaceDish(5, 2);
    world.Step(1, kFrame);
    EXPECT_EQ(PlateOn(4)._LevelLabel->text, "1");
    const int expBefore = Registry().ExpManager()->CurrentUserExp();
    const double profitBefore = ProfitPerSec();
    const int maxLevelBefore = LocalPrefsManager::Instance().MaxFoodLevel();

    fromPos = 3;
    DragAndHold(PlaceOf(3), PlaceOf(4));
    // While the dish is held, the plates it could merge with are highlighted, and only those.
    EXPECT_EQ(PlateOn(4)._PlateBg->spriteName, Plate::PLATE_REALY);
    EXPECT_EQ(PlateOn(5)._PlateBg->spriteName, Plate::PLATE_STATICE);
    EXPECT_EQ(PlateOn(6)._PlateBg->spriteName, Plate::PLATE_STATICE);
    // The highlighted plate pulses; the others keep still.
    const float pulseBefore = PlateOn(4)._PlateBg->transform().localScale.x;
    world.StepSeconds(0.2, kFrame);
    EXPECT_NE(PlateOn(4)._PlateBg->transform().localScale.x, pulseBefore);
    EXPECT_FLOAT_EQ(PlateOn(5)._PlateBg->transform().localScale.x, 1);
    Release(PlaceOf(4));
    EXPECT_EQ(PlateOn(4)._PlateBg->spriteName, Plate::PLATE_STATICE);
    world.Step(2, kFrame);
    EXPECT_FLOAT_EQ(PlateOn(4)._PlateBg->transform().localScale.x, 1);

    // The board changes at once; experience and profit follow the merge animation.
    EXPECT_EQ(LevelOn(3), 0);
    EXPECT_EQ(LevelOn(4), 2);
    EXPECT_FALSE(DishObject(3).activeSelf());
    EXPECT_EQ(PlateOn(3)._PlateBg->gameObject().tag, "plate");
    EXPECT_FALSE(PlateOn(4)._LevelInfo->activeSelf());
    EXPECT_EQ(Registry().ExpManager()->CurrentUserExp(), expBefore);

    world.StepSeconds(0.5, kFrame);
    EXPECT_TRUE(PlateOn(4)._LevelInfo->activeSelf());
    EXPECT_EQ(PlateOn(4)._LevelLabel->text, "2");
    EXPECT_EQ(FoodOn(4)._FoodSprite->spriteName, "2");
    EXPECT_EQ(DishObject(4).transform().localPosition, Vector3{});
    // A first level-2 dish pays its first-merge experience, a later one its merge experience.
    const auto& level2 = testing_support::FoodRow(2);
    EXPECT_EQ(Registry().ExpManager()->CurrentUserExp(), expBefore + (maxLevelBefore < 2 ? level2.first_merge_exp : level2.merge_exp));
    // Two level-1 dishes became one level-2 dish.
    EXPECT_DOUBLE_EQ(ProfitPerSec(), profitBefore - 2 * testing_support::DishProfitPerSec(1) + testing_support::DishProfitPerSec(2));
    EXPECT_EQ(LocalPrefsManager::Instance().MaxFoodLevel(), std::max(maxLevelBefore, 2));
}

struct DropCase {
    const char* name;
    int dropOn;            // plate under the pointer at release, -1 for the trash, -2 for empty screen
    int levelOnFrom;       // what the dragged dish's plate holds afterwards
    int levelOnTarget;     // what the target plate holds afterwards (plates only)
};

class BoardDropTest : public BoardDragTest, public ::testing::WithParamInterface<DropCase> {};

TEST_P(BoardDropTest, ReleaseDecidesByWhatLiesUnderThePointer) {
    const DropCase& c = GetParam();
    PlaceDish(3, 1);
    PlaceDish(5, 2);  // a different level: a swap
    world.Step(1, kFrame);
    const double coinsBefore = Coins();

    Vector3 target;
    if (c.dropOn >= 0) target = PlaceOf(c.dropOn);
    if (c.dropOn == -1) target = GameObject::Find("Trash")->transform().position();
    if (c.dropOn == -2) target = {450, -900, 0};  // nothing there but the background

    fromPos = 3;
    DragAndHold(PlaceOf(3), target);
    Release(target);
    world.StepSeconds(0.6, kFrame);

    EXPECT_EQ(LevelOn(3), c.levelOnFrom);
    if (c.dropOn >= 0) {
        EXPECT_EQ(LevelOn(c.dropOn), c.levelOnTarget);
    }
    // What lies on a plate is what it shows, back in its place.
    for (int pos : {3, 4, 5}) {
        EXPECT_EQ(DishObject(pos).activeSelf(), LevelOn(pos) > 0) << pos;
        if (LevelOn(pos) > 0) {
            EXPECT_EQ(FoodOn(pos)._FoodSprite->spriteName, std::to_string(LevelOn(pos))) << pos;
            EXPECT_EQ(DishObject(pos).transform().localPosition, Vector3{}) << pos;
            EXPECT_EQ(PlateOn(pos)._PlateBg->gameObject().tag, "Untagged") << pos;
        } else {
            EXPECT_EQ(PlateOn(pos)._PlateBg->gameObject().tag, "plate") << pos;
        }
    }
    testing_support::ExpectFreePlatesMatchBoard();
    if (c.dropOn == -1) {
        EXPECT_GT(Coins(), coinsBefore);  // the refund
    }
    if (c.dropOn != -1) {
        EXPECT_DOUBLE_EQ(Coins(), coinsBefore);
    }
}

INSTANTIATE_TEST_SUITE_P(Drops, BoardDropTest,
                         ::testing::Values(DropCase{"EmptyPlateMoves", 4, 0, 1}, DropCase{"OtherLevelSwaps", 5, 2, 1},
                                           DropCase{"TrashDiscards", -1, 0, 0}, DropCase{"NothingSnapsBack", -2, 1, 0}),
                         [](const ::testing::TestParamInfo<DropCase>& param) { return std::string(param.param.name); });

TEST_F(BoardDragTest, ADishPaysItsCycleProfitAtTheEndOfEachCycle) {
    PlaceDish(7, 1);
    const double cycle = testing_support::DishCycleSeconds(1);
    const double pays = testing_support::DishProfitPerSec(1) * cycle;
    world.Step(1, kFrame);
    const double before = Coins();
    world.StepSeconds(cycle - 0.1, kFrame);
    EXPECT_DOUBLE_EQ(Coins(), before);
    world.StepSeconds(0.2, kFrame);
    EXPECT_DOUBLE_EQ(Coins(), before + pays);
    world.StepSeconds(cycle, kFrame);
    EXPECT_DOUBLE_EQ(Coins(), before + 2 * pays);
    // The coin counter follows the balance.
    BigNumber balance = Registry().MoneyDataManager()->CurrentMoney();
    EXPECT_EQ(GameObject::Find("MoneyText")->GetComponent<engine::UILabel>()->text, balance.ToString());
}

TEST_F(BoardDragTest, ADeliveredBoxOpensByItselfAfterFiveSecondsOrOneSecondAfterATap) {
    const OwnedFoodModel boxed = testing_support::Dish(2, 1);
    const OwnedFoodModel tapped = testing_support::Dish(9, 1);
    ASSERT_TRUE(Registry().PlateManager()->RemoveEmptyPosition(2));
    ASSERT_TRUE(Registry().PlateManager()->RemoveEmptyPosition(9));
    Registry().FoodDataManager()->AddFoodToPlate(boxed, true);
    Registry().FoodDataManager()->AddFoodToPlate(tapped, true);
    world.Step(1, kFrame);
    ASSERT_TRUE(PlateOn(2)._Box->activeSelf());
    ASSERT_TRUE(PlateOn(9)._Box->activeSelf());

    // A dish dropped on a waiting box goes back to its plate.
    PlaceDish(4, 3);
    world.Step(1, kFrame);
    fromPos = 4;
    DragAndHold(PlaceOf(4), PlaceOf(2) + Vector3{110, 0, 0});
    Release(PlaceOf(2) + Vector3{110, 0, 0});
    world.StepSeconds(0.3, kFrame);
    EXPECT_EQ(LevelOn(4), 3);
    EXPECT_EQ(DishObject(4).transform().localPosition, Vector3{});

    const Vector3 box = PlateOn(9)._Box->transform().position();
    ASSERT_EQ(UIEventSystem::Raycast(box), PlateOn(9)._Box);
    UIEventSystem::PointerDown(box);
    UIEventSystem::PointerUp(box);
    world.StepSeconds(0.9, kFrame);
    EXPECT_FALSE(DishObject(9).activeSelf());
    world.StepSeconds(0.2, kFrame);
    EXPECT_TRUE(DishObject(9).activeSelf());
    EXPECT_FALSE(PlateOn(9)._Box->activeSelf());

    EXPECT_FALSE(DishObject(2).activeSelf());  // about 1.7 s since delivery
    world.StepSeconds(4.2, kFrame);              // 5 s wait, then one second of opening
    EXPECT_FALSE(DishObject(2).activeSelf());
    world.StepSeconds(0.3, kFrame);
    EXPECT_TRUE(DishObject(2).activeSelf());
    EXPECT_EQ(PlateOn(2)._LevelLabel->text, "1");
}

}  // namespace
