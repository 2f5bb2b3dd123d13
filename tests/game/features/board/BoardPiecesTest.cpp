// The board's pieces and their animations in the booted headless game: cash and coin pieces
// shown and taken off (a puff of smoke for coins only), the delivery box dropping in and opening,
// the merge clip with its experience token, and the grey hint while one dish overlaps another.
#include "BoardDragFixture.h"
#include "TableValues.h"

#include "engine/ui/anim/Animation.h"
#include "engine/ui/anim/UISpriteAnimation.h"
#include "game/economy/ExpManager.h"
#include "game/features/board/ExpFlyToCollect.h"
#include "game/features/board/FoodOverlapHint.h"
#include "game/features/board/PlatePiece.h"
#include "game/persistence/LocalPrefsManager.h"
#include "game/progress/TaskManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using engine::GameObject;
using engine::UIEventSystem;
using engine::Vector3;
using testing_support::BoardDragTest;
using testing_support::kFrame;
using testing_support::LevelOn;
using testing_support::PlaceDish;
using testing_support::Registry;

namespace {

// Stands in for the cash or coin item of a plate and counts what the plate asks of it.
class FakePiece : public engine::Component, public PlatePiece {
public:
    explicit FakePiece(FoodType pieceType) : type(pieceType) {}
    FoodType PieceType() const override { return type; }
    void OnPieceShow(const OwnedFoodModel& model) override { shown.push_back(model); }
    void OnPieceHide() override { ++hidden; }

    FoodType type;
    std::vector<OwnedFoodModel> shown;
    int hidden = 0;
};

struct PieceCase {
    const char* name;
    FoodType type;
    bool puffs;
};

class PlatePieceTest : public BoardDragTest, public ::testing::WithParamInterface<PieceCase> {};

TEST_P(PlatePieceTest, APieceTakenOffPuffsSmokeOnlyForCoins) {
    const PieceCase& c = GetParam();
    constexpr int pos = 8;
    Plate& plate = PlateOn(pos);
    auto& piece = plates->PlateAt(pos)->AddComponent<FakePiece>(c.type);
    OwnedFoodModel model = testing_support::Dish(pos, 1);
    model.Type = c.type;
    model.CashNum = c.type == FoodType::Cash ? 3 : 0;
    model.CoinsNum = c.type == FoodType::Coins ? 2 : 0;
    ASSERT_TRUE(Registry().PlateManager()->RemoveEmptyPosition(pos));
    Registry().FoodDataManager()->AddFoodToPlate(model, false);
    world.Step(1, kFrame);

    const bool isDish = c.type == FoodType::Food;
    EXPECT_EQ(piece.shown.size(), isDish ? 0u : 1u);
    if (!isDish) {
        EXPECT_EQ(piece.shown[0].PlatePos, pos);
    }
    EXPECT_EQ(DishObject(pos).activeSelf(), isDish);
    EXPECT_EQ(plate._PlateBg->gameObject().tag, "Untagged");
    EXPECT_FALSE(plate._SpriteFrame->enabled);

    Registry().FoodDataManager()->DeleteFood(pos, false);
    world.Step(1, kFrame);
    EXPECT_EQ(piece.hidden, isDish ? 0 : 1);
    EXPECT_EQ(plate._PlateBg->gameObject().tag, "plate");
    EXPECT_EQ(plate.IsSmoking(), c.puffs);
    EXPECT_EQ(plate._SpriteFrame->enabled, c.puffs);
    if (c.puffs) {
        EXPECT_EQ(plate._SpriteFrame->spriteName.rfind(Plate::SomokeFrameName, 0), 0u);
    }
    // The puff plays its frames once and switches itself off.
    world.StepSeconds(1.0, kFrame);
    EXPECT_FALSE(plate.IsSmoking());
    EXPECT_FALSE(plate._SpriteFrame->enabled);
}

INSTANTIATE_TEST_SUITE_P(Pieces, PlatePieceTest,
                         ::testing::Values(PieceCase{"Coins", FoodType::Coins, true}, PieceCase{"Cash", FoodType::Cash, false},
                                           PieceCase{"Dish", FoodType::Food, false}),
                         [](const ::testing::TestParamInfo<PieceCase>& param) { return std::string(param.param.name); });

TEST_F(BoardDragTest, ABoxDropsInAndATapDuringItsOpeningChangesNothing) {
    constexpr int pos = 10;
    Plate& plate = PlateOn(pos);
    ASSERT_TRUE(Registry().PlateManager()->RemoveEmptyPosition(pos));
    Registry().FoodDataManager()->AddFoodToPlate(testing_support::Dish(pos, 2), true);
    world.Step(1, kFrame);
    EXPECT_GT(plate._Box->transform().localPosition.y, 0);  // still falling
    world.StepSeconds(0.4, kFrame);
    EXPECT_EQ(plate._Box->transform().localPosition, Vector3{});

    auto tap = [&] {
        const Vector3 at = plate._Box->transform().position();
        UIEventSystem::PointerDown(at);
        UIEventSystem::PointerUp(at);
    };
    tap();
    world.Step(1, kFrame);
    ASSERT_TRUE(plate._BoxAnimation->IsPlaying(Plate::OpenBoxAnimationClipName));
    world.StepSeconds(0.5, kFrame);
    const float into = plate._BoxAnimation->time();
    tap();  // ignored: the box is already opening
    world.Step(1, kFrame);
    EXPECT_GT(plate._BoxAnimation->time(), into);
    world.StepSeconds(0.44, kFrame);
    EXPECT_FALSE(DishObject(pos).activeSelf());
    world.StepSeconds(0.05, kFrame);
    EXPECT_TRUE(DishObject(pos).activeSelf());  // one second after the first tap
    EXPECT_FALSE(plate._Box->activeSelf());

    // The next box on this plate starts closed again, not where the last one ended.
    Registry().FoodDataManager()->DeleteFood(pos, false);
    ASSERT_TRUE(Registry().PlateManager()->RemoveEmptyPosition(pos));
    Registry().FoodDataManager()->AddFoodToPlate(testing_support::Dish(pos, 1), true);
    world.Step(1, kFrame);
    auto* boxSprite = plate._Box->GetComponent<engine::UISprite>();
    EXPECT_EQ(boxSprite->spriteName, "FoodBox");
    EXPECT_FLOAT_EQ(boxSprite->alpha, 1);
}

TEST_F(BoardDragTest, TheRoadOfAMergeByDragFromPressToProfit) {
    PlaceDish(3, 1);
    PlaceDish(4, 1);
    world.Step(1, kFrame);
    ASSERT_EQ(LocalPrefsManager::Instance().MaxFoodLevel(), 1);
    const int expBefore = Registry().ExpManager()->CurrentUserExp();
    const int mergesBefore = Registry().TaskManager()->SaveModel().MergeTimes;
    const double profitBefore = testing_support::ProfitPerSec();
    StaticFood& target = FoodOn(4);

    fromPos = 3;
    DragAndHold(PlaceOf(3), PlaceOf(4));
    EXPECT_EQ(PlateOn(4)._PlateBg->spriteName, Plate::PLATE_REALY);
    Release(PlaceOf(4));

    // The two level-1 halves meet while the dish itself is hidden.
    ASSERT_TRUE(target._MergeAnimation->IsPlaying(StaticFood::MergeAnimationClipName));
    EXPECT_EQ(target._MergeFood1->spriteName, "1");
    EXPECT_EQ(target._MergeFood2->spriteName, "1");
    EXPECT_FALSE(DishObject(4).activeSelf());
    EXPECT_DOUBLE_EQ(target.MergeSeconds(),
                     target._MergeAnimation->GetClipLength(StaticFood::MergeAnimationClipName) - StaticFood::MergeTailSeconds);
    EXPECT_EQ(Registry().ExpManager()->CurrentUserExp(), expBefore);

    // When the new dish shows, the token leaves plate 4 for the board's first child, and the
    // merge completes: experience, the new highest level, profit and the task count.
    world.StepSeconds(target.MergeSeconds(), kFrame);
    GameObject* board = plates->PlateAt(4)->parent();
    ExpFlyToCollect* token = nullptr;
    for (const auto& child : board->children()) {
        if (auto* t = child->GetComponent<ExpFlyToCollect>(); t && t->IsFlying()) token = t;
    }
    ASSERT_NE(token, nullptr) << "no experience token in flight";
    const Vector3 goal = board->children().front()->transform().localPosition;
    EXPECT_EQ(board->children().front()->name, "ExpCollect");
    EXPECT_TRUE(DishObject(4).activeSelf());
    EXPECT_EQ(FoodOn(4)._FoodSprite->spriteName, "2");
    EXPECT_EQ(target._MergeFood2->spriteName, "2");
    EXPECT_EQ(Registry().ExpManager()->CurrentUserExp(), expBefore + testing_support::FoodRow(2).first_merge_exp);
    EXPECT_EQ(LocalPrefsManager::Instance().MaxFoodLevel(), 2);
    EXPECT_DOUBLE_EQ(testing_support::ProfitPerSec(),
                     profitBefore - 2 * testing_support::DishProfitPerSec(1) + testing_support::DishProfitPerSec(2));
    EXPECT_EQ(Registry().TaskManager()->SaveModel().MergeTimes, mergesBefore + 1);

    // The token arrives after half a second and goes back to its pool a moment later.
    world.StepSeconds(ExpFlyToCollect::timeToCollect + 0.02, kFrame);
    EXPECT_EQ(token->transform().localPosition, goal);
    EXPECT_EQ(token->gameObject().parent(), board);
    world.StepSeconds(ExpFlyToCollect::wait + 0.02, kFrame);
    EXPECT_NE(token->gameObject().parent(), board);
    EXPECT_FALSE(token->IsFlying());
    // The clip's tail has played out and left nothing over the dish.
    world.StepSeconds(0.2, kFrame);
    EXPECT_FALSE(target._MergeAnimation->IsPlaying());
    EXPECT_FALSE(target._MergeFood1->gameObject().activeSelf());
    EXPECT_FALSE(target._MergeFood2->gameObject().activeSelf());
}

TEST_F(BoardDragTest, ADishIsGreyedOnlyWhileAnotherDishOverlapsIt) {
    PlaceDish(0, 1);
    PlaceDish(1, 3);
    PlaceDish(3, 2);  // a neighbour below plate 0: close, but not overlapping at rest
    world.Step(2, kFrame);
    auto grey = [&](int pos) { return FoodOn(pos)._FoodSprite->isGrey(); };
    EXPECT_FALSE(grey(0));
    EXPECT_FALSE(grey(1));
    EXPECT_FALSE(grey(3));

    fromPos = 0;
    DragAndHold(PlaceOf(0), PlaceOf(1) + Vector3{-20, 0, 0});
    EXPECT_TRUE(grey(0));
    EXPECT_TRUE(grey(1));
    EXPECT_FALSE(grey(3));

    // Moved on to empty space, the dishes are drawn normally again.
    UIEventSystem::PointerMove(PlaceOf(1) + Vector3{0, 300, 0});
    world.Step(2, kFrame);
    EXPECT_FALSE(grey(0));
    EXPECT_FALSE(grey(1));
    Release(PlaceOf(1) + Vector3{0, 300, 0});
    world.StepSeconds(0.3, kFrame);
    EXPECT_FALSE(grey(0));
    EXPECT_EQ(LevelOn(0), 1);
}

}  // namespace
