#pragma once
// The bot spins the lucky wheel while it has plain spins (and video spins when it watches the
// video), looking at the wheel once a minute.
#include "game/features/bot/BotSkill.h"

class WheelSkill : public BotSkill {
public:
    BotMove WorkWindow(UIWindowBase& window, BotContext& bot) override;
    BotMove Play(BotStep step, UIWindowBase& mainView, BotContext& bot) override;

private:
    double lastVisit_ = -1e9;
};
