#include "game/features/reward/RewardFeature.h"

#include "game/features/Feature.h"
#include "game/features/reward/RewardView.h"

void RegisterRewardFeature(FeatureRegistrar& r) { r.Window<RewardView>(WindowID::RewardView, "RewardView", "Windows/RewardView"); }
