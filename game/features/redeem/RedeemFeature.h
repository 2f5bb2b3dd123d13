#pragma once
// The cash-out: its window, its option rows and the e-mail window.
class FeatureRegistrar;
void RegisterRedeemFeature(FeatureRegistrar& r);
