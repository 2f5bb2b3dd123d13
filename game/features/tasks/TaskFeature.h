#pragma once
// The daily challenges and achievements: the window, its rows, the button and the bot's skill.
class FeatureRegistrar;
void RegisterTaskFeature(FeatureRegistrar& r);
