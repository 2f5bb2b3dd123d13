#pragma once
// A bot that plays the merge-and-earn loop with the same taps and drags a person makes: it
// closes pop-up dialogs (claim, else close), collects coin and cash pieces, opens delivery boxes,
// merges equal dishes, quick-buys when it can pay, and trashes the cheapest dish when the board
// is full with nothing to merge (sparing a dish the next buy can pair with). It claims reached
// tasks and milestones in their windows and the daily check-in and online rewards behind the
// bonus button, buys from the food shop when a higher dish there costs less than the quick-buy
// dishes it is worth, pops balloons, spins the lucky wheel while it has plain spins, and starts
// and claims investments (with a video when it watches one). One action at a time, a short
// pause of game time between them, and never on a plate whose dish is still moving. What
// differs between players (videos, claims, spins, investments) follows the process-wide Choices.
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/core/Vector3.h"

#include "game/core/types/BigNumber.h"

#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace engine {
class GameObject;
}
class Plate;
class PlatesViewManager;
class UIWindowBase;

class AutoplayBot : public engine::Component {
public:
    // Game seconds between two decisions.
    static constexpr double ActionInterval = 0.4;
    // Game seconds a dialog stays up before the bot answers it (time to read it).
    static constexpr double DialogReadSeconds = 0.3;
    // Game seconds before a dialog that is still up after its answer is answered again.
    static constexpr double DialogAnswerPatience = 2;
    // Game seconds before a coin or cash piece still on the board after its tap is tapped again.
    static constexpr double PieceRetrySeconds = 30;
    // Game seconds before a balloon that wants a video is tapped again.
    static constexpr double VideoBalloonRetrySeconds = 300;
    // Game seconds between two looks at the lucky wheel, and at the investments.
    static constexpr double FeatureVisitSeconds = 60;
    // Game seconds of board play between two visits to the task and milestone windows while the
    // board keeps the bot busy, and between two visits when it has nothing else to do.
    static constexpr double ClaimInterval = 60;
    static constexpr double IdleVisitGap = 10;

    // What the bot has done this run.
    struct Tally {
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
    struct Choices {
        // Asked once for each offer of a rewarded video (a dialog with a video button, the
        // wheel's video spin): true watches it. None: never.
        std::function<bool()> watchVideo;
        bool claims = true;   // claims reached tasks and milestones
        bool spins = true;    // spins the lucky wheel
        bool invests = true;  // starts and claims investments
    };
    // Process-wide, kept across restarts of the game; bots created later follow it.
    static void SetChoices(Choices choices);
    static const Choices& choices();

    // The shop level worth buying instead of a quick buy of `quickLevel` at `quickPrice`, or 0:
    // the unlocked level above it, within `coins`, whose price per quick-buy dish it is worth
    // (a level k dish is worth 2^(k - quickLevel) of them) is lowest and below `quickPrice`.
    // `price(level)` is the shop price, or none for a locked level.
    static int BetterShopLevel(int quickLevel, const BigNumber& quickPrice, const BigNumber& coins, int topLevel,
                               const std::function<std::optional<BigNumber>(int)>& price);

    // Starts the bot on its own persistent object.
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
    // The top shown pop-up window, if any (the main view, loading, toasts and overlays are not).
    UIWindowBase* TopDialog() const;
    std::optional<engine::Vector3> DialogButtonPoint(UIWindowBase& window) const;
    // The video button of a dialog that offers one, if it can be tapped.
    std::optional<engine::Vector3> VideoButtonPoint(UIWindowBase& window) const;
    // The lucky wheel and the invest window are worked, not just answered: the point to tap.
    std::optional<engine::Vector3> WheelPoint(UIWindowBase& window);
    std::optional<engine::Vector3> InvestPoint(UIWindowBase& window);
    // A tap that opens a timed reward from the main view, if one is due.
    std::optional<engine::Vector3> TimedRewardPoint(engine::GameObject& mainView);
    // A tap at `from`, or a drag from there to `to`.
    struct Gesture {
        engine::Vector3 from;
        std::optional<engine::Vector3> to;
    };
    // What to do in a feature window before it is closed (claim, buy, switch tab, scroll), or
    // none when only closing is left.
    std::optional<Gesture> ActInFeatureWindow(UIWindowBase& window);
    std::optional<Gesture> ActInTaskView(UIWindowBase& window);
    std::optional<Gesture> ActInMilestoneView(UIWindowBase& window);
    std::optional<Gesture> ActInShopView(UIWindowBase& window);
    std::optional<Gesture> ActInCheckInView(UIWindowBase& window);
    // The task or milestone button when a claim waits behind it, or none.
    std::optional<Gesture> OpenClaims(UIWindowBase& mainView, double gap);
    // The shop button when a shop buy beats the quick buy, or none.
    std::optional<Gesture> OpenShop(UIWindowBase& mainView);
    // The button's tap point, unless `lastVisit` (then set to now) is less than `gap` seconds ago.
    std::optional<Gesture> TapFeatureButton(UIWindowBase& mainView, const char* name, double gap, double& lastVisit);
    // The shop level worth buying now, or 0.
    int ShopLevelToBuy() const;

    // Board reading, as a person sees it.
    Plate* PlateAt(int pos) const;
    // A dish that lies still on its plate and can be picked up.
    bool DishReady(int pos) const;
    // Some dish or box on the board is still moving or opening.
    bool BoardBusy() const;
    // (dragged, target) plates of every possible merge, in order of preference.
    std::vector<std::pair<int, int>> MergeCandidates() const;
    // The cheapest dish, passing over dishes of `keepLevel` (what the next quick buy brings, so
    // that the dish bought into the freed plate has a partner) unless nothing else is left.
    int FindCheapestDish(int keepLevel) const;

    mutable engine::WeakRef<PlatesViewManager> board_;
    Tally tally_;
    engine::WeakRef<UIWindowBase> seenDialog_;
    double seenDialogSince_ = 0;
    // The answer to the shown dialog's video offer, asked when it was first seen; cleared once
    // a video was asked for, so that an ad that does not come leaves the plain answer.
    bool watchOffer_ = false;
    engine::WeakRef<UIWindowBase> answeredDialog_;
    double answeredAt_ = 0;
    // Game time of the last tap on each plate's box, and on its coin or cash piece; 0 for never.
    double lastBoxTap_[15] = {};
    double lastPieceTap_[15] = {};
    double lastBalloonTap_ = -1e9;
    double lastWheelVisit_ = -1e9;
    double lastInvestVisit_ = -1e9;
    double lastBonusVisit_ = -1e9;
    // The level the bot opened the shop to buy, 0 when done; drags made to scroll a list; game
    // time of the last visit to the task or milestone window, and to the shop.
    int shopTarget_ = 0;
    int scrolls_ = 0;
    double lastClaimVisit_ = 0;
    bool lastClaimWasTasks_ = false;
    double lastShopVisit_ = -100;
    static inline engine::WeakRef<AutoplayBot> current_;
};
