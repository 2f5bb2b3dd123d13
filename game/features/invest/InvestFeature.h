#pragma once
// The investments: the window, its rows, the button and the bot's skill for them.
class FeatureRegistrar;
void RegisterInvestFeature(FeatureRegistrar& r);
