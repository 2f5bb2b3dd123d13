/*
 * Turns a reward type and amount into a sprite name and a text, and writes both to the widgets.
 * Fill relies on Sprite to tell whether a type can be shown.
 */
#include "game/features/mysterious/MysteriousItemText.h"

#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "game/cashout/MysteriousHandler.h"
#include "game/features/reward/RewardText.h"

#include <fmt/format.h>

namespace MysteriousItemText {

std::string Text(RewardType type, double amount) {
    switch (type) {
        case RewardType::Cash: return "x" + RewardText::PlainDecimal(amount);
        case RewardType::TimeInstantMoney: return "x" + MysteriousHandler::TimeRewardCoins(amount).ToString();
        // fmt::runtime moves the check of the format string to run time; the dollar sign is plain
        // text.
        case RewardType::AmazonCard: return fmt::format(fmt::runtime("${0}"), RewardText::PlainDecimal(amount));
        default: return {};
    }
}

std::string Sprite(RewardType type) {
    switch (type) {
        case RewardType::Cash: return "Cash";
        case RewardType::TimeInstantMoney: return "Coins";
        case RewardType::AmazonCard: return "Amazon";
        default: return {};
    }
}

void Fill(engine::UISprite* icon, engine::UILabel* label, RewardType type, double amount) {
    const std::string sprite = Sprite(type);
    // An empty sprite name marks an unsupported type, so a type added to Text needs an entry in
    // Sprite as well or its text won't appear.
    if (sprite.empty()) return;
    if (icon) {
        icon->spriteName = sprite;
        icon->MakePixelPerfect();
    }
    if (label) label->text = Text(type, amount);
}

}  // namespace MysteriousItemText
