/*
 * Lets the bot use the lucky wheel in two stages. Play finds the wheel's button in the main view
 * and taps it, at most once per visit interval. WorkWindow then runs on the opened window, waiting
 * while the wheel turns and tapping a spin button while a spin can be had.
 */
#include "game/features/turntable/WheelSkill.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/features/bot/BotReach.h"
#include "game/features/turntable/TurnTableView.h"

BotMove WheelSkill::Play(BotStep step, UIWindowBase& mainView, BotContext& bot) {
    if (step != BotStep::TimedReward || !bot.choices.spins) return BotMove::Pass();
    const double now = engine::Time::time();
    engine::GameObject* spin = BotReach::UnlockedButton(mainView.gameObject(), "SpinBtn");
    if (!spin || now - lastVisit_ < BotTiming::FeatureVisitSeconds) return BotMove::Pass();
    auto point = BotReach::TouchPoint(*spin);
    if (!point) return BotMove::Pass();
    // Stamped only once a tap point exists, so a hidden or locked button does not use up the wait.
    lastVisit_ = now;
    return BotMove::Tap(*point);
}

BotMove WheelSkill::WorkWindow(UIWindowBase& window, BotContext& bot) {
    auto* wheel = window.gameObject().GetComponent<TurnTableView>();
    if (!wheel) return BotMove::Pass();
    if (wheel->IsSpinning()) return BotMove::Hold();
    if (window.ID() != WindowID::TurnTableView) return BotMove::Pass();
    const TurnTableHandler* handler = wheel->Handler();
    // Plain spins, and video spins when this visit's answer to the offer is yes.
    const bool video = handler && handler->IsVideo();
    if (!handler || handler->LeftTimes() <= 0 || !handler->CanPick() || (video && !bot.watchOffer)) return BotMove::Pass();
    engine::GameObject* button =
        BotReach::FindActiveNamed(window.gameObject(), video ? TurnTableView::VIDEO_BUTTON : TurnTableView::NORMAL_BUTTON);
    // The yes covers a single video spin, so the next one needs a new answer.
    if (video) bot.watchOffer = false;
    auto point = button ? BotReach::TouchPoint(*button) : std::nullopt;
    if (!point) return BotMove::Pass();  // answered like any dialog: closed
    ++bot.tally.wheelSpins;
    BotMove move = BotMove::Tap(*point);
    move.forgetsAnswer = true;
    return move;
}
