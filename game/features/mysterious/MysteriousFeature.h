#pragma once
// The mysterious box: its window, the reward window and the reel.
class FeatureRegistrar;
void RegisterMysteriousFeature(FeatureRegistrar& r);
