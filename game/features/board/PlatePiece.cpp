/*
 * Hands out a callback that looks the plate up again when it runs, so a piece gone or replaced by
 * another kind meanwhile is left alone.
 */
#include "game/features/board/PlatePiece.h"

#include "game/board/FoodDataManager.h"
#include "game/registry/InstanceManager.h"

std::function<void()> PlatePiece::RemoveWhenClaimed(int pos, FoodType type) {
    return [pos, type] {
        if (!InstanceManager::HasInstance()) return;
        FoodDataManager* food = InstanceManager::Instance().FoodDataManager();
        const OwnedFoodModel* piece = food ? food->GetFoodInPlateInfo(pos) : nullptr;
        if (piece && piece->Type == type) food->DeleteFood(pos, false);
    };
}
