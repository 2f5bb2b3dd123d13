#pragma once
// The milestones: the window, its rows, the button and the bot's skill for them.
class FeatureRegistrar;
void RegisterMilestoneFeature(FeatureRegistrar& r);
