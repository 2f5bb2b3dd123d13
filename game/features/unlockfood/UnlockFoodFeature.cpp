/*
 * Registers the dish unlock window with its prefab, and a sample context for it made from FoodInfo
 * row 2.
 */
#include "game/features/unlockfood/UnlockFoodFeature.h"

#include "game/board/FoodDataManager.h"
#include "game/features/Feature.h"
#include "game/features/unlockfood/UnlockFoodView.h"
#include "game/registry/InstanceManager.h"

#include <memory>

void RegisterUnlockFoodFeature(FeatureRegistrar& r) {
    r.Window<UnlockFoodView>(WindowID::UnlockFoodView, "UnlockFoodView", "Windows/UnlockFoodView");
    r.Sample(WindowID::UnlockFoodView, []() -> std::shared_ptr<BaseWindowContextData> {
        const FoodDataManager* foods = InstanceManager::HasInstance() ? InstanceManager::Instance().FoodDataManager() : nullptr;
        const FoodInfoCSVAutoModel* row = foods ? foods->FoodInfo(2) : nullptr;
        // The sample is a copy, so the window's context does not share the table's own row.
        // Without a manager or a row it is null.
        return row ? std::make_shared<FoodInfoCSVAutoModel>(*row) : nullptr;
    });
}
