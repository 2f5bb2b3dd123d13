#include "game/features/balloon/BalloonSkill.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/features/balloon/BallonItem.h"
#include "game/features/bot/BotReach.h"
#include "game/ui/base/UIWindowBase.h"

BotMove BalloonSkill::Play(BotStep step, UIWindowBase& mainView, BotContext& bot) {
    if (step != BotStep::TimedReward) return BotMove::Pass();
    const double now = engine::Time::time();
    engine::GameObject* area = BotReach::FindActiveNamed(mainView.gameObject(), "BallonArea");
    BallonItem* balloon = area ? area->GetComponent<BallonItem>() : nullptr;
    if (!balloon) return BotMove::Pass();
    // A balloon that pays only for a video can only be closed by a bot that watches no videos:
    // it is tried again much later, in case a video can be had by then.
    const bool videoBalloon = !bot.choices.watchVideo && balloon->CurrentReward() && balloon->CurrentReward()->WatchVideoClaim;
    const double retry = videoBalloon ? BotTiming::VideoBalloonRetrySeconds : BotTiming::PieceRetrySeconds;
    if (!balloon->IsShown() || now - lastTap_ < retry) return BotMove::Pass();
    auto point = BotReach::TouchPoint(*balloon->Ballon());
    if (!point) return BotMove::Pass();
    lastTap_ = now;
    ++bot.tally.balloonTaps;
    return BotMove::Tap(*point);
}
