#pragma once
// The bot starts an investment while none runs and claims a finished one, looking at the invest
// window once a minute when there is something to do there; it starts with a video only when it
// watches the video.
#include "game/features/bot/BotSkill.h"

class InvestSkill : public BotSkill {
public:
    BotMove WorkWindow(UIWindowBase& window, BotContext& bot) override;
    BotMove Play(BotStep step, UIWindowBase& mainView, BotContext& bot) override;

private:
    double lastVisit_ = -1e9;
};
