#pragma once
// The level-up window.
class FeatureRegistrar;
void RegisterLevelUpFeature(FeatureRegistrar& r);
