#pragma once
// The window of a newly unlocked dish.
class FeatureRegistrar;
void RegisterUnlockFoodFeature(FeatureRegistrar& r);
