#pragma once
// The lucky wheel: its window, its help window, its button and the bot's skill for them.
class FeatureRegistrar;
void RegisterTurnTableFeature(FeatureRegistrar& r);
