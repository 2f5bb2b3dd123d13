/*
 * Registers the level-up window with its id, name and path.
 */
#include "game/features/levelup/LevelUpFeature.h"

#include "game/features/Feature.h"
#include "game/features/levelup/LevelUpView.h"

void RegisterLevelUpFeature(FeatureRegistrar& r) { r.Window<LevelUpView>(WindowID::LevelUpView, "LevelUpView", "Windows/LevelUpView"); }
