#pragma once
// The long-lived helper of the daily rewards: it counts today's seconds in the foreground and
// makes the online milestones claimable in table order, keeps the seven-day check-in state,
// checks the device clock against the server at every return to the foreground, and tells the
// offline earnings when the player leaves and when a return may be paid. It also runs the
// countdown of the running investment, one second per online tick. One per process, on
// the "OnlineHelper" object of the persistent tree.
#include "game/config/tables/InvestInfoCSVAutoModel.h"
#include "game/config/tables/OnlineRewardCSVAutoModel.h"
#include "game/core/MonoSingleton.h"
#include "game/rewards/InvestCountdown.h"

#include <cstdint>
#include <vector>

class SyncTimeRequestOutput;

class OnlineHelper : public MonoSingleton<OnlineHelper> {
public:
    // Seconds of game time between two online ticks.
    static constexpr int OnlineCheckInterval = 1;
    // A device clock this many seconds or more away from the server's is not trusted.
    static constexpr std::int64_t MAX_CLOCK_DIFFERENCE = 300;
    // Days in one check-in cycle.
    static constexpr int CHECK_IN_DAYS = 7;

    // The clock agreed with the server at least once in this run.
    bool IsSyncTimeRight() const { return isSyncTimeRight; }
    // Milestones reached today and not yet claimed, in the order they were reached.
    const std::vector<OnlineRewardCSVAutoModel>& OnlineCanReceiveList() const { return onlineCanReceiveList; }
    // Milestones reached today: claimed plus claimable.
    int OnlinePos() const { return static_cast<int>(receivedIds.size() + onlineCanReceiveList.size()); }
    // Seconds in the foreground today.
    int OnlineTime() const { return onlineTime; }
    bool IsCheckInEnable() const { return isCheckInEnable; }
    // The day the next claim is for (available), or the day claimed today (not available).
    int CurrentCheckInDay() const { return currentCheckInDay; }

    // Records today's check-in as claimed (the reward dialog has paid it) and posts OnCheckInRewarded.
    void OnCheckInReward();
    // Records the first claimable milestone as claimed; posts OnOnlineStateChange(false) when none is left.
    void OnlineRewardReceived();
    // The running investment, or none, and its seconds left.
    const std::optional<::UnderInvestModel>& UnderInvestModel() const { return invest.Model(); }
    std::int64_t InvestLeftTime() const { return invest.LeftTime(); }
    // How the invest row `investId` stands against the running investment.
    InvestState InvestStateOf(int investId) const { return invest.StateOf(investId); }
    // A finished investment waits to be claimed.
    bool IsInvestDoneWaiting() const { return invest.IsDoneWaiting(); }
    // Starts `row` now (saved) and posts OnInvestStateChange.
    void OnStartToInvest(const InvestInfoCSVAutoModel& row);
    // The finished investment was claimed: forgotten, record cleared, OnInvestStateChange posted.
    void OnInvestReceive();

    // The server's clock answered: a warning when the clocks differ too much, otherwise the
    // offline payout check, the check-in state, and the clock is trusted from now on.
    void OnSyncTimeSuccess(const SyncTimeRequestOutput& output);

protected:
    void Awake() override;
    void Start() override;
    void FixedUpdate() override;
    void OnApplicationFocus(bool hasFocus) override;
    void OnApplicationQuit() override;

private:
    // A rewarded video is on screen: its focus changes are not the player leaving or coming back.
    static bool IsVideoOnScreen();
    void OnlineTick();
    void CheckOnlineMilestones();
    void OnEnterForeground();
    // Saves the leave (offline time when the clock is trusted, today's seconds so far).
    void OnLeaveForeground();
    void UpdateCheckInState();

    bool isFocusLossHandled = false;
    double lastOnlineTickTime = 0;
    bool hasOnlineTicked = false;
    bool isSyncTimeRight = false;
    std::vector<OnlineRewardCSVAutoModel> onlineRewards;
    std::vector<std::int32_t> receivedIds;
    std::vector<OnlineRewardCSVAutoModel> onlineCanReceiveList;
    int onlineTime = 0;
    bool isCheckInEnable = false;
    int currentCheckInDay = 0;
    InvestCountdown invest;
};
