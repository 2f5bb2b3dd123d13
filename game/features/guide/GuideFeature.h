#pragma once
// The first-run guide's window; the bot plays on below it.
class FeatureRegistrar;
void RegisterGuideFeature(FeatureRegistrar& r);
