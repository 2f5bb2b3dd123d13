#pragma once
// A bot that plays the game with the same taps and drags a person makes, through the skills the
// features registered (game/features/bot/BotSkill.h): the board's (pieces, boxes, merges, quick
// buy, trash), the timed rewards' (balloons, the wheel, the bonus, investments), the claims'
// (tasks, milestones) and the shop's. The bot itself schedules: one action at a time, a short
// pause of game time between them; a dialog on top is worked by the skill that knows it, else
// answered (its video when the bot watches one, else claim, else close); on the main view it
// asks the skills step by step and makes the first move one returns. What differs between
// players (videos, claims, spins, investments) follows the process-wide Choices.
#include "engine/core/Component.h"
#include "engine/core/Lifetime.h"
#include "engine/core/Routine.h"
#include "game/features/bot/BotSkill.h"

#include <memory>
#include <vector>

class UIWindowBase;

class AutoplayBot : public engine::Component {
public:
    using Tally = BotTally;
    using Choices = BotChoices;

    // Game seconds between two decisions.
    static constexpr double ActionInterval = 0.4;
    // Game seconds a dialog stays up before the bot answers it (time to read it).
    static constexpr double DialogReadSeconds = 0.3;
    // Game seconds before a dialog that is still up after its answer is answered again.
    static constexpr double DialogAnswerPatience = 2;
    static constexpr double PieceRetrySeconds = BotTiming::PieceRetrySeconds;
    // Game seconds of board play between two visits to a claim button while the board keeps the
    // bot busy, and between two visits when it has nothing else to do.
    static constexpr double ClaimInterval = 60;
    static constexpr double IdleVisitGap = BotTiming::IdleVisitGap;

    // Process-wide, kept across restarts of the game; bots created later follow it.
    static void SetChoices(Choices choices);
    static const Choices& choices();

    // Starts the bot on its own persistent object, with a skill of every installed feature.
    static AutoplayBot& Create();
    // The running bot, if any.
    static AutoplayBot* Current();

    const Tally& tally() const { return tally_; }

protected:
    void Start() override;
    void OnDestroy() override;

private:
    engine::Routine Play();
    // One action, when there is one to take. Board actions only while the main view is up.
    engine::Routine Act();
    // The move for the top dialog, or none to look at the main view.
    BotMove AnswerDialog(UIWindowBase& dialog);
    // The first move of a skill at `step`.
    BotMove Ask(BotStep step, UIWindowBase& mainView);
    // A claim button to open, unless one was opened less than `gap` seconds ago.
    BotMove OpenClaims(UIWindowBase& mainView, double gap);
    // The top shown pop-up window, if any (the main view, loading, toasts and overlays are not).
    UIWindowBase* TopDialog() const;
    BotContext Context() { return {tally_, choices(), watchOffer_, scrolls_}; }

    std::vector<std::unique_ptr<BotSkill>> skills_;
    Tally tally_;
    engine::WeakRef<UIWindowBase> seenDialog_;
    double seenDialogSince_ = 0;
    bool watchOffer_ = false;
    int scrolls_ = 0;
    engine::WeakRef<UIWindowBase> answeredDialog_;
    double answeredAt_ = 0;
    // Game time of the last visit to a claim button, and the skill visited.
    double lastClaimVisit_ = 0;
    const BotSkill* lastClaimSkill_ = nullptr;
    static inline engine::WeakRef<AutoplayBot> current_;
};
