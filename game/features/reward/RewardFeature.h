#pragma once
// The reward dialog every reward feature pays through.
class FeatureRegistrar;
void RegisterRewardFeature(FeatureRegistrar& r);
