#pragma once
// Short ways for board tests to reach the managers and set a board up.
#include "game/board/FoodDataManager.h"
#include "game/board/PlateManager.h"
#include "game/persistence/records/OwnedFoodModel.h"
#include "game/registry/InstanceManager.h"

#include <gtest/gtest.h>

namespace testing_support {

inline InstanceManager& Registry() { return InstanceManager::Instance(); }

inline OwnedFoodModel Dish(int pos, int level) {
    OwnedFoodModel model;
    model.PlatePos = pos;
    model.FoodLevel = level;
    model.Type = FoodType::Food;
    return model;
}

// Puts a dish straight onto plate `pos` (no box), as a delivery would.
inline void PlaceDish(int pos, int level) {
    ASSERT_TRUE(Registry().PlateManager()->RemoveEmptyPosition(pos)) << "plate " << pos << " was not free";
    Registry().FoodDataManager()->AddFoodToPlate(Dish(pos, level), false);
}

// The level on plate `pos`, 0 when it holds nothing.
inline int LevelOn(int pos) {
    const OwnedFoodModel* piece = Registry().FoodDataManager()->GetFoodInPlateInfo(pos);
    return piece ? piece->FoodLevel : 0;
}

// The free plates agree with the board: every plate is either free or holds a piece, never both.
inline void ExpectFreePlatesMatchBoard() {
    const auto& free = Registry().PlateManager()->EmptyPlateList();
    for (int pos = 0; pos < PlateManager::TotalPlatesNum; ++pos) {
        const bool isFree = std::find(free.begin(), free.end(), pos) != free.end();
        const bool holds = Registry().FoodDataManager()->GetFoodInPlateInfo(pos) != nullptr;
        EXPECT_NE(isFree, holds) << "plate " << pos;
    }
    EXPECT_EQ(free.size() + Registry().FoodDataManager()->OwnedFoodDic().size(), 15u);
}

}  // namespace testing_support
