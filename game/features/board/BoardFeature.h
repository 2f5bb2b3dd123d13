#pragma once
// The bot's play on the board. The board itself (plates, dishes, pieces, trash can, quick buy,
// coin counter) is part of the main view and always there.
class FeatureRegistrar;
void RegisterBoardFeature(FeatureRegistrar& r);
