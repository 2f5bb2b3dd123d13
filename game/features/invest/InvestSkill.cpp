#include "game/features/invest/InvestSkill.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/features/bot/BotReach.h"
#include "game/features/checkin/OnlineHelper.h"
#include "game/features/invest/InvestItem.h"
#include "game/features/invest/InvestView.h"
#include "game/rewards/InvestCountdown.h"

using engine::GameObject;

namespace {

// The tap point of the shown button `name` of an invest row.
std::optional<engine::Vector3> RowButton(InvestItem& item, const char* name) {
    GameObject* button = item.gameObject().FindInChildren(name);
    return button && button->activeInHierarchy() ? BotReach::TouchPoint(*button) : std::nullopt;
}

BotMove Worked(engine::Vector3 at) {
    BotMove move = BotMove::Tap(at);
    move.forgetsAnswer = true;
    return move;
}

}  // namespace

BotMove InvestSkill::Play(BotStep step, UIWindowBase& mainView, BotContext& bot) {
    if (step != BotStep::TimedReward || !bot.choices.invests) return BotMove::Pass();
    const double now = engine::Time::time();
    // Only when there is something to do there: nothing runs, or a finished one waits.
    const bool due = OnlineHelper::HasInstance() &&
                     (!OnlineHelper::Instance().UnderInvestModel() || OnlineHelper::Instance().IsInvestDoneWaiting());
    GameObject* invest = BotReach::UnlockedButton(mainView.gameObject(), "InvestBtn");
    if (!invest || !due || now - lastVisit_ < BotTiming::FeatureVisitSeconds) return BotMove::Pass();
    auto point = BotReach::TouchPoint(*invest);
    if (!point) return BotMove::Pass();
    lastVisit_ = now;
    return BotMove::Tap(*point);
}

BotMove InvestSkill::WorkWindow(UIWindowBase& window, BotContext& bot) {
    if (window.ID() != WindowID::InvestView) return BotMove::Pass();
    auto* view = window.gameObject().GetComponent<InvestView>();
    if (!view) return BotMove::Pass();
    for (InvestItem* item : view->Items()) {
        if (item->State() != InvestState::SelfInvestDone) continue;
        if (auto point = RowButton(*item, "ClaimBtn")) {
            ++bot.tally.investClaims;
            return Worked(*point);
        }
    }
    // While nothing runs: when this visit's answer to a video is yes, the first business that
    // starts with one (they pay tokens, and more), else the first that starts without.
    if (bot.watchOffer && InvestCountdown::VideoChancesLeft() > 0) {
        for (InvestItem* item : view->Items()) {
            if (item->State() != InvestState::Null || item->Row().InvestActivateType() != InvestActivateType::Video) continue;
            if (auto point = RowButton(*item, "VideoBtn")) {
                bot.watchOffer = false;
                ++bot.tally.investStarts;
                ++bot.tally.videoTaps;
                return Worked(*point);
            }
        }
    }
    for (InvestItem* item : view->Items()) {
        if (item->State() != InvestState::Null || item->Row().InvestActivateType() != InvestActivateType::Directly) continue;
        if (auto point = RowButton(*item, "InvestBtn")) {
            ++bot.tally.investStarts;
            return Worked(*point);
        }
    }
    return BotMove::Pass();  // answered like any dialog: closed
}
