#pragma once
// The offline window: shows how long the player was away and the coins earned meanwhile.
// "ClaimBtn" (or the window left alone for five seconds, unless the player keeps windows open)
// pays the coins once and closes;
// "DoubleBtn" pays twice the coins after a rewarded video. The reward is paid exactly once,
// whichever way the window ends.
#include "engine/core/Routine.h"
#include "game/core/types/BigNumber.h"
#include "game/ui/base/WindowBase.h"

#include <cstdint>
#include <memory>

class OfflineView : public WindowBase {
public:
    static constexpr const char* CLAIM_BUTTON = "ClaimBtn";
    static constexpr const char* DOUBLE_BUTTON = "DoubleBtn";
    static constexpr const char* TIME_LABEL = "TimeLabel";
    static constexpr const char* REWARD_LABEL = "RewardLabel";
    // Seconds after which an untouched window pays the single reward by itself.
    static constexpr double AUTO_CLAIM_SECONDS = 5.0;
    static constexpr double VIDEO_MULTI = 2.0;

    void OnShowWindow(ContextPtr baseWindowContextData) override;
    void OnDestroyWindow() override;

private:
    // Shared with the video request, which may answer after the window has gone.
    struct Payout {
        BigNumber reward;
        bool granted = false;
    };

    engine::Routine AutoClaim(unsigned showing);
    void OnDoubleClick();
    // Pays `multi` times the reward unless it was paid already, closes the window and, with
    // `fly`, plays the coin flight to the counter.
    static void Grant(const std::shared_ptr<Payout>& payout, double multi, bool fly = true);

    std::shared_ptr<Payout> payout;
    // Counts showings; the auto-claim belongs to the showing that started it.
    unsigned showing = 0;
    bool timerRunning = false;
};
