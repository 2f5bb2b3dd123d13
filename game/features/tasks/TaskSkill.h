#pragma once
// The bot claims reached daily challenges and achievements in the task window, scrolling to rows
// below the first screen and switching to the tab whose red point says a claim waits there.
#include "game/features/bot/BotSkill.h"

class TaskSkill : public BotSkill {
public:
    BotMove WorkWindow(UIWindowBase& window, BotContext& bot) override;
    const char* WaitingClaim(UIWindowBase& mainView) override;
};
