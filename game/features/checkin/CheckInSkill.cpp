/*
 * Gives the bot at most one tap per call for the daily rewards. Play taps the bonus button on the
 * main view while its red point shows, and WorkWindow answers the check-in window with a claim or
 * a close. The choice is made anew from OnlineHelper's state on each call, so claims go on until
 * nothing is left.
 */
#include "game/features/checkin/CheckInSkill.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/features/bot/BotReach.h"
#include "game/features/checkin/BonusBtn.h"
#include "game/features/checkin/CheckInView.h"
#include "game/features/checkin/OnlineHelper.h"

BotMove CheckInSkill::Play(BotStep step, UIWindowBase& mainView, BotContext& bot) {
    if (step != BotStep::TimedReward || !bot.choices.claims) return BotMove::Pass();
    const double now = engine::Time::time();
    engine::GameObject* bonus = BotReach::FindActiveNamed(mainView.gameObject(), "BonusBtn");
    auto* button = bonus ? bonus->GetComponent<BonusBtn>() : nullptr;
    if (!button || !button->IsRedPointShown() || now - lastVisit_ < BotTiming::FeatureVisitSeconds) return BotMove::Pass();
    auto point = BotReach::TouchPoint(*bonus);
    if (!point) return BotMove::Pass();
    // Set only when a tap is returned: a button without a touch point does not use up the wait.
    lastVisit_ = now;
    return BotMove::Tap(*point);
}

BotMove CheckInSkill::WorkWindow(UIWindowBase& window, BotContext& bot) {
    if (window.ID() != WindowID::CheckInView || !OnlineHelper::HasInstance() || !window.gameObject().activeInHierarchy()) {
        return BotMove::Pass();
    }
    const OnlineHelper& helper = OnlineHelper::Instance();
    // The claim button stays on screen, greyed, once today's check-in is taken: with nothing
    // left the window is closed, not tapped again.
    const char* name = helper.IsCheckInEnable()                 ? CheckInView::CLAIM_BUTTON
                       : !helper.OnlineCanReceiveList().empty() ? CheckInView::ONLINE_CLAIM_BUTTON
                                                                : CheckInView::CLOSE_BUTTON;
    engine::GameObject* button = BotReach::FindActiveNamed(window.gameObject(), name);
    auto point = button ? BotReach::TouchPoint(*button) : std::nullopt;
    if (!point) return BotMove::Pass();
    // The name is one of the view's own constants, so comparing pointers tells them apart. What is
    // counted is the tap, before the reward dialog has paid.
    if (name != CheckInView::CLOSE_BUTTON) ++bot.tally.checkInClaims;
    return BotMove::Tap(*point);
}
