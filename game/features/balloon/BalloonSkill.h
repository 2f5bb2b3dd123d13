#pragma once
// The bot pops the balloon above the board when one flies.
#include "game/features/bot/BotSkill.h"

class BalloonSkill : public BotSkill {
public:
    BotMove Play(BotStep step, UIWindowBase& mainView, BotContext& bot) override;

private:
    double lastTap_ = -1e9;
};
