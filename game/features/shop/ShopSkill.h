#pragma once
// The bot buys from the food shop when a higher dish there costs less than the quick-buy dishes
// it is worth: it opens the shop, scrolls down to the row and taps its buy button.
#include "game/core/types/BigNumber.h"
#include "game/features/bot/BotSkill.h"

#include <functional>
#include <optional>

class ShopSkill : public BotSkill {
public:
    BotMove WorkWindow(UIWindowBase& window, BotContext& bot) override;
    BotMove Play(BotStep step, UIWindowBase& mainView, BotContext& bot) override;

    // The shop level worth buying instead of a quick buy of `quickLevel` at `quickPrice`, or 0:
    // the unlocked level above it, within `coins`, whose price per quick-buy dish it is worth
    // (a level k dish is worth 2^(k - quickLevel) of them) is lowest and below `quickPrice`.
    // `price(level)` is the shop price, or none for a locked level.
    static int BetterShopLevel(int quickLevel, const BigNumber& quickPrice, const BigNumber& coins, int topLevel,
                               const std::function<std::optional<BigNumber>(int)>& price);

private:
    // The shop level worth buying now, or 0.
    static int LevelToBuy();

    // The level the bot opened the shop to buy, 0 when done.
    int target_ = 0;
    double lastVisit_ = -100;
};
