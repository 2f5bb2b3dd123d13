#pragma once
// What the bot knows of one feature: a skill. Each feature folder registers its own (a
// `…Skill` beside its windows); the bot (game/app/autoplay/AutoplayBot) only schedules them: it
// answers dialogs, asks each skill in feature-list order at every step of a decision, and makes
// the first move one of them returns. A skill reads the screen as a person does and returns
// where to touch; the bot's hand does the touching.
#include "engine/core/Vector3.h"
#include "game/core/windows/WindowID.h"

#include <functional>
#include <optional>

class UIWindowBase;

// Game seconds a skill waits between two tries of the same thing.
namespace BotTiming {
// Before a coin or cash piece still on the board after its tap is tapped again.
inline constexpr double PieceRetrySeconds = 30;
// Before a balloon that wants a video is tapped again.
inline constexpr double VideoBalloonRetrySeconds = 300;
// Between two looks at the lucky wheel, at the investments and at the bonus button.
inline constexpr double FeatureVisitSeconds = 60;
// Between two visits to a window that had nothing to do while the board has nothing either.
inline constexpr double IdleVisitGap = 10;
}  // namespace BotTiming

// What the bot has done this run.
struct BotTally {
    int quickBuyTaps = 0;
    int mergeDrags = 0;
    int trashDrags = 0;
    int boxTaps = 0;
    int pieceTaps = 0;
    int dialogTaps = 0;
    int balloonTaps = 0;
    int wheelSpins = 0;
    int investStarts = 0;
    int investClaims = 0;
    // Receive taps in the task and milestone windows, and dishes bought in the food shop.
    int taskClaims = 0;
    int milestoneClaims = 0;
    int shopBuys = 0;
    // Claim taps in the check-in window (the day's check-in, an online reward).
    int checkInClaims = 0;
    // Video buttons tapped in dialogs (the wheel's video spins count as spins).
    int videoTaps = 0;
};

// What the bot chooses where players differ. The default is what the bot always does: no
// videos, every claim, every plain spin, every investment.
struct BotChoices {
    // Asked once for each offer of a rewarded video (a dialog with a video button, the wheel's
    // video spin): true watches it. None: never.
    std::function<bool()> watchVideo;
    bool claims = true;   // claims reached tasks, milestones and the daily bonus
    bool spins = true;    // spins the lucky wheel
    bool invests = true;  // starts and claims investments
};

// What one decision of the bot shares with the skills.
struct BotContext {
    BotTally& tally;
    const BotChoices& choices;
    // The answer to the shown dialog's video offer, asked when it was first seen; a skill that
    // asks for the video clears it, so that an ad that does not come leaves the plain answer.
    bool& watchOffer;
    // Drags made to scroll the list of the window being worked.
    int& scrolls;
};

// A move of the bot: nothing (the next skill is asked), hold (nothing more this decision), or a
// tap at `from` / a drag from `from` to `to`.
struct BotMove {
    enum class Kind { Pass, Hold, Touch };
    Kind kind = Kind::Pass;
    engine::Vector3 from{};
    std::optional<engine::Vector3> to;
    // Set by a skill that worked a window's own controls (a spin, an investment): the bot
    // forgets its last dialog answer, as the window is still being played.
    bool forgetsAnswer = false;

    static BotMove Pass() { return {}; }
    static BotMove Hold() { return {Kind::Hold, {}, std::nullopt, false}; }
    static BotMove Tap(engine::Vector3 at) { return {Kind::Touch, at, std::nullopt, false}; }
    static BotMove Drag(engine::Vector3 from, engine::Vector3 to) { return {Kind::Touch, from, to, false}; }
    static BotMove TapOr(const std::optional<engine::Vector3>& at) { return at ? Tap(*at) : Pass(); }
    bool passes() const { return kind == Kind::Pass; }
};

// The steps of a decision on the main view, in the order the bot takes them. Claims waiting
// behind main-view buttons are looked at between TimedReward and Merge every minute, and after
// Fill whenever nothing else was done.
enum class BotStep {
    Collect,      // what lies on the board for the taking: coin and cash pieces, delivery boxes
    TimedReward,  // rewards that come due on a clock: balloons, the wheel, the bonus, investments
    Merge,        // two equal dishes
    Buy,          // a buy that beats the quick buy
    Fill,         // the quick buy, or room made for it
};

class BotSkill {
public:
    virtual ~BotSkill() = default;
    // Windows the bot leaves alone: overlays that go away by themselves.
    virtual bool IsOverlay(WindowID) const { return false; }
    // `window` is the top dialog: work it (claim, buy, spin, scroll) or Pass to have it
    // answered like any dialog (claim, else close).
    virtual BotMove WorkWindow(UIWindowBase&, BotContext&) { return BotMove::Pass(); }
    // The main view is up and no dialog: this skill's move at `step`.
    virtual BotMove Play(BotStep, UIWindowBase& /*mainView*/, BotContext&) { return BotMove::Pass(); }
    // The name of the main-view button behind which a claim waits now, or null. The bot opens
    // one such button at a time, taking turns between the skills that have one.
    virtual const char* WaitingClaim(UIWindowBase& /*mainView*/) { return nullptr; }
};
