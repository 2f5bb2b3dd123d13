#pragma once
// The food shop: the window, its recycled rows, the button and the bot's skill for them.
class FeatureRegistrar;
void RegisterShopFeature(FeatureRegistrar& r);
