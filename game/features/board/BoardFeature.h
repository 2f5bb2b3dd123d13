#pragma once
// The board on screen (plates, dishes, pieces, trash can, quick buy, coin counter) and the bot's skill for it.
class FeatureRegistrar;
void RegisterBoardFeature(FeatureRegistrar& r);
