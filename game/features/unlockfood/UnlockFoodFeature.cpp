#include "game/features/unlockfood/UnlockFoodFeature.h"

#include "game/features/Feature.h"
#include "game/features/unlockfood/UnlockFoodView.h"

void RegisterUnlockFoodFeature(FeatureRegistrar& r) {
    r.Window<UnlockFoodView>(WindowID::UnlockFoodView, "UnlockFoodView", "Windows/UnlockFoodView");
}
