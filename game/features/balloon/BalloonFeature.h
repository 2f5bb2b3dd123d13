#pragma once
// The balloon above the board (its main-view node) and the bot's skill for it.
class FeatureRegistrar;
void RegisterBalloonFeature(FeatureRegistrar& r);
