#pragma once
// The features of the game, in the order the bot prefers them where their skills compete
// (the balloon before the wheel before the bonus before the investments; the tasks before the
// milestones when both have a claim waiting).
#include "game/features/Feature.h"

#include <span>
#include <string_view>
#include <vector>

std::span<const Feature> GameFeatures();
// The game's features without the one named `name` (for a run of the game without it).
std::vector<Feature> GameFeaturesWithout(std::string_view name);
