#pragma once
// The booted headless game on its main view, with the pointer: a dish pressed, dragged and
// released over whatever lies under it. Steps of 1/64 s keep game time exact.
#include "BoardHelpers.h"
#include "GuideTestSupport.h"
#include "Input.h"
#include "TestWorld.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/UIEventSystem.h"
#include "engine/ui/UISprite.h"
#include "game/economy/MoneyDataManager.h"
#include "game/economy/ProfitManager.h"
#include "game/features/board/Plate.h"
#include "game/features/board/PlatesViewManager.h"
#include "game/features/board/StaticFood.h"
#include "game/ui/facade/GameUIUtils.h"

#include <gtest/gtest.h>

#include <cmath>

namespace testing_support {

using engine::GameObject;
using engine::UIEventSystem;
using engine::Vector3;

inline constexpr double kFrame = 1.0 / 64.0;

inline double Value(BigNumber n) { return n.number * std::pow(1000.0, n.units); }
inline double Coins() { return Value(Registry().MoneyDataManager()->CurrentMoney()); }
inline double ProfitPerSec() { return Value(Registry().ProfitManager()->TotalProfit()); }

class BoardDragTest : public ::testing::Test {
protected:
    void SetUp() override {
        UIEventSystem::Install();
        testing_support::MarkGuideDone();
        world.StepSeconds(3.2, kFrame);  // the loading window hands over to the main view
        ASSERT_TRUE(GameUIUtils::HasShowWindow(WindowID::MainView));
        GameObject* board = GameObject::Find("Board");
        ASSERT_NE(board, nullptr);
        plates = board->GetComponent<PlatesViewManager>();
        ASSERT_NE(plates, nullptr);
        ASSERT_EQ(plates->plateItemDic.size(), 15u);
        world.Step(1, kFrame);
    }

    Plate& PlateOn(int pos) { return *plates->PlateAt(pos)->GetComponent<Plate>(); }
    StaticFood& FoodOn(int pos) { return *PlateOn(pos)._StaticFood; }
    GameObject& DishObject(int pos) { return FoodOn(pos)._FoodSprite->gameObject(); }
    Vector3 PlaceOf(int pos) { return plates->PlateAt(pos)->transform().position(); }

    // Presses at `from`, moves to `to` over a few frames, and stays there (the pointer is held).
    void DragAndHold(Vector3 from, Vector3 to) {
        ASSERT_EQ(UIEventSystem::Raycast(from), &DishObject(fromPos)) << "the dish is not under the pointer";
        testing_support::DragAndHold(world, from, to, kFrame);
    }
    void Release(Vector3 at) { testing_support::Release(world, at, kFrame); }

    testing_support::TestWorld world = testing_support::TestWorld::Booted();
    PlatesViewManager* plates = nullptr;
    int fromPos = 0;
};

}  // namespace testing_support
