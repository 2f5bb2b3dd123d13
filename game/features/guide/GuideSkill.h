#pragma once
// The guide's window is an overlay that points at what to tap next: the bot plays on below it
// (the guide leaves only the pointed-at dishes within reach) instead of answering it.
#include "game/features/bot/BotSkill.h"

class GuideSkill : public BotSkill {
public:
    bool IsOverlay(WindowID id) const override { return id == WindowID::GuideView; }
};
