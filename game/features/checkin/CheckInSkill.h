#pragma once
// The bot takes the daily check-in and the online rewards behind the bonus button while its red
// point says one waits.
#include "game/features/bot/BotSkill.h"

class CheckInSkill : public BotSkill {
public:
    BotMove WorkWindow(UIWindowBase& window, BotContext& bot) override;
    BotMove Play(BotStep step, UIWindowBase& mainView, BotContext& bot) override;

private:
    double lastVisit_ = -1e9;
};
