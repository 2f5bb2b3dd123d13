#pragma once
// The speed-up: its window and its main-view button.
class FeatureRegistrar;
void RegisterSpeedUpFeature(FeatureRegistrar& r);
