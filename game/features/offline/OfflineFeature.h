#pragma once
// The offline earnings' window.
class FeatureRegistrar;
void RegisterOfflineFeature(FeatureRegistrar& r);
