#pragma once
// The daily rewards: the check-in window, the bonus button and the bot's skill for them.
class FeatureRegistrar;
void RegisterCheckInFeature(FeatureRegistrar& r);
