#pragma once
// How a mysterious-box reward is shown, in the list and in the reward window alike.
#include "game/core/types/RewardType.h"

#include <string>

namespace engine {
class UILabel;
class UISprite;
}  // namespace engine

namespace MysteriousItemText {
// "x50" for cash, "x" + the coins for profit seconds, "$5" for a gift card; empty otherwise.
std::string Text(RewardType type, double amount);
// "Cash", "Coins", "Amazon"; empty for other kinds.
std::string Sprite(RewardType type);
// Fills an icon (resized to its sprite) and a label; other kinds leave both as they are.
void Fill(engine::UISprite* icon, engine::UILabel* label, RewardType type, double amount);
}  // namespace MysteriousItemText
