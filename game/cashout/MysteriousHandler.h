#pragma once
// The mysterious box's rules for one showing of its window: the UTC daily reset of the openings,
// the openings left, which opening needs a video, the request to the server, and what a reward
// grants. The saved count changes when the server's answer arrives, whether or not the window
// is still open; one request is out at a time across all windows.
#include "game/cashout/MysteriousBoxRewardModel.h"
#include "game/config/MysteriousBoxModel.h"
#include "game/core/types/BigNumber.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class MysteriousHandler : public std::enable_shared_from_this<MysteriousHandler> {
public:
    using RewardShown = std::function<void(std::shared_ptr<MysteriousBoxRewardModel>)>;

    // Runs the daily reset, then reads the reward list and the openings left.
    MysteriousHandler();

    // The possible rewards (display only: the server decides).
    std::vector<MysteriousBoxModel> rewardList;
    int remainingTimes = 0;
    // Not set by the flow; kept for the reel's stop-on-item.
    int currentRewardId = -1;
    // Run after a successful opening has been counted (the window refreshes its buttons).
    std::function<void()> callback;

    // A new UTC day since the saved reset: the openings start again.
    static void DailyReset();
    // Local clock hour of UTC midnight for a standard offset of `utcOffsetSeconds` (its hours part).
    static int ResetHour(std::int32_t utcOffsetSeconds);
    // "08:00" for UTC+8.
    static std::string ResetTimeText(std::int32_t utcOffsetSeconds);

    bool HasOpenings() const { return remainingTimes > 0; }
    // This opening needs a rewarded video first (special_ad_show holds the openings left).
    bool IsVideoOpening() const;
    // A request is waiting for its answer.
    static bool IsPending();

    // Asks the server for a reward. Nothing is sent without openings left or while a request is
    // out (false). On success `onReward` runs with the reward, then the opening is counted and
    // saved (the last one reports mysterious_box_complete_all), then `callback`. On failure the
    // callback is forgotten, nothing is counted and `onFail` runs.
    bool RequestReward(std::function<void()> onDone, RewardShown onReward, std::function<void()> onFail);

    // Coins for a profit-seconds reward: total profit per second × amount.
    static BigNumber TimeRewardCoins(double amount);
    // Cash for a cash reward: the amount truncated toward zero.
    static double CashRewardAmount(double amount);
    // Grants a reward on the device (a gift card grants nothing here). Returns the kind granted.
    static ::RewardType Grant(const MysteriousBoxRewardModel& reward);

private:
    void OnReward(const std::shared_ptr<MysteriousBoxRewardModel>& reward);
};
