#pragma once
// The bot claims reached milestones in level order in the milestone window.
#include "game/features/bot/BotSkill.h"

class MilestoneSkill : public BotSkill {
public:
    BotMove WorkWindow(UIWindowBase& window, BotContext& bot) override;
    const char* WaitingClaim(UIWindowBase& mainView) override;
};
