#pragma once
// The rules of a cash-out: whether an option's conditions hold, the once-only record, and the
// request to the server. An approved answer changes the saved state here, whether or not the
// window that sent it is still open; only one request is out at a time.
#include "game/config/tables/RedeemConfigCSVAutoModel.h"
#include "game/core/Singleton.h"

#include <functional>
#include <memory>
#include <vector>

// How an option stands against the player's balance and highest dish level.
struct RedeemCondition {
    bool tokensReached = false;
    bool foodLevelReached = false;
    bool CanRedeem() const { return tokensReached && foodLevelReached; }
    // Highest dish level ÷ the option's minimum, at most 1 (1 when there is no minimum).
    float foodProgress = 1;
};

class RedeemHandler : public Singleton<RedeemHandler> {
public:
    static RedeemCondition Check(const RedeemConfigCSVAutoModel& option, double balance, int maxFoodLevel);
    // The ids of once-only options already redeemed.
    static std::vector<int> Record();
    static bool IsRecorded(int redeemId);

    bool IsPending() const { return pending && *pending; }
    // Sends the option to the server and reports its attribution event. Nothing is sent while an
    // earlier request waits for its answer (false). On approval the once-only record and the
    // balance change first, then `onApproved` runs; a refusal or failure changes nothing.
    bool Send(const RedeemConfigCSVAutoModel& option, std::function<void()> onApproved);
    // What an approved answer does to the saved state.
    static void ApplyApproved(const RedeemConfigCSVAutoModel& option);

private:
    // Shared with the answer's callbacks, so an answer after a reset touches nothing of a new handler.
    std::shared_ptr<bool> pending;
};
