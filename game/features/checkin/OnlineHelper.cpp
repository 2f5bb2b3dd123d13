/*
 * Keeps the state of the check-in, the online milestones and the investment, driven by engine
 * callbacks. Awake loads tables and saved records, and FixedUpdate paces the tick that counts
 * seconds, queues milestones and runs the investment down. Entering the foreground stamps the
 * session start and asks for the server's time; an answer close enough to the device clock opens
 * the check-in. Leaving adds the session to the saved seconds, which the next entry reads back
 * over the ticked count.
 */
#include "game/features/checkin/OnlineHelper.h"

#include "engine/core/Time.h"
#include "game/ads/MaxAdManager.h"
#include "game/config/AutoCsvReaderManager.h"
#include "game/config/CsvLoadError.h"
#include "game/core/Debugger.h"
#include "game/core/message/MessageManager.h"
#include "game/economy/OfflineManager.h"
#include "game/network/Client.h"
#include "game/persistence/LocalPrefsManager.h"
#include "game/registry/InstanceManager.h"
#include "game/runtime/time/TimeUtils.h"
#include "game/ui/facade/GameUIUtils.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

using Message::MessageName;

void OnlineHelper::Awake() {
    try {
        onlineRewards = AutoCsvReaderManager::Instance().OnlineRewardCSVAutoModelList();
    } catch (const CsvLoadError&) {
        // Logged by the table reader; no online rewards this run.
    }
    // Has to be loaded before the first tick, or milestones already claimed would be queued again.
    receivedIds = LocalPrefsManager::Instance().DailyOnlineReceiveId();
    std::vector<InvestInfoCSVAutoModel> investRows;
    try {
        investRows = AutoCsvReaderManager::Instance().InvestInfoCSVAutoModelList();
    } catch (const CsvLoadError&) {
        // Logged by the table reader; a saved investment then names no row and is dropped.
    }
    invest.Load(investRows, TimeUtils::GetLocalTimeStamp(true));
}

// The launch is the first arrival in the foreground: the clock is checked and today's seconds
// are read, as on every later return.
void OnlineHelper::Start() { OnEnterForeground(); }

void OnlineHelper::FixedUpdate() {
    const double now = engine::Time::time();
    if (hasOnlineTicked && now - lastOnlineTickTime < OnlineCheckInterval) return;
    hasOnlineTicked = true;
    // Taking the current time, not the last tick plus the interval, means a 5 second stall gives
    // one tick and no burst of late ones.
    lastOnlineTickTime = now;
    OnlineTick();
}

void OnlineHelper::OnlineTick() {
    ++onlineTime;
    CheckOnlineMilestones();
    if (invest.Tick()) Message::MessageManager::Instance().SendMessage(MessageName::OnInvestStateChange);
}

void OnlineHelper::OnStartToInvest(const InvestInfoCSVAutoModel& row) {
    invest.Start(row, TimeUtils::GetLocalTimeStamp(true));
    Message::MessageManager::Instance().SendMessage(MessageName::OnInvestStateChange);
}

void OnlineHelper::OnInvestReceive() {
    invest.Receive();
    Message::MessageManager::Instance().SendMessage(MessageName::OnInvestStateChange);
}

void OnlineHelper::CheckOnlineMilestones() {
    for (const auto& row : onlineRewards) {
        // Skips the row without ending the loop, so a later row with a smaller time is still
        // found.
        if (row.online_time > onlineTime) continue;
        if (std::find(receivedIds.begin(), receivedIds.end(), row.online_reward_id) != receivedIds.end()) continue;
        const bool waiting = std::any_of(onlineCanReceiveList.begin(), onlineCanReceiveList.end(),
                                         [&row](const auto& r) { return r.online_reward_id == row.online_reward_id; });
        if (waiting) continue;
        // Sent only when the list goes from empty to filled: two milestones due in one tick give
        // one message.
        if (onlineCanReceiveList.empty()) Message::MessageManager::Instance().SendMessage(MessageName::OnOnlineStateChange, {true});
        onlineCanReceiveList.push_back(row);
    }
}

bool OnlineHelper::IsVideoOnScreen() {
    if (!MaxAdManager::HasInstance()) return false;
    const auto& video = MaxAdManager::Instance().maxVideoAd;
    return video && video->IsShowVideoAd;
}

void OnlineHelper::OnApplicationFocus(bool hasFocus) {
    if (IsVideoOnScreen()) return;
    if (hasFocus) {
        OnEnterForeground();
    } else {
        OnLeaveForeground();
        isFocusLossHandled = true;
    }
}

void OnlineHelper::OnApplicationQuit() {
    // Leaving does not move CurrentLoginTime, so a second run would add the same session again:
    // 100 saved seconds and a 60 second session make 160, then 220. A quit during a video still
    // saves, since that focus loss was ignored.
    if (!isFocusLossHandled) OnLeaveForeground();
}

void OnlineHelper::OnEnterForeground() {
    isFocusLossHandled = false;
    engine::WeakRef<OnlineHelper> self(this);
    Client::SyncTime([self](const SyncTimeRequestOutput& output) {
        if (OnlineHelper* helper = self.get()) helper->OnSyncTimeSuccess(output);
    });
    auto& prefs = LocalPrefsManager::Instance();
    ::DailyOnlineRecord record = prefs.DailyOnlineRecord();
    record.CurrentLoginTime = TimeUtils::GetLocalTimeStamp(true);
    prefs.SetDailyOnlineRecord(record);
    // The saved total, built from clock stamps, replaces the ticked count.
    onlineTime = record.OnlineTime;
}

void OnlineHelper::OnLeaveForeground() {
    if (isSyncTimeRight) {
        if (auto* offline = InstanceManager::Instance().OfflineManager()) offline->SaveOfflineTime();
    }
    auto& prefs = LocalPrefsManager::Instance();
    ::DailyOnlineRecord record = prefs.DailyOnlineRecord();
    // A clock moved back, or a session whose start was never recorded, adds nothing rather
    // than a negative or absurd play time.
    const std::int64_t now = TimeUtils::GetLocalTimeStamp(true);
    const std::int64_t session = record.CurrentLoginTime > 0 && now > record.CurrentLoginTime ? now - record.CurrentLoginTime : 0;
    // Added in 64 bits and capped before the narrowing, so a huge total cannot wrap to a negative
    // one.
    const std::int64_t total = std::min<std::int64_t>(std::int64_t{record.OnlineTime} + session, std::numeric_limits<std::int32_t>::max());
    record.OnlineTime = static_cast<std::int32_t>(total);
    prefs.SetDailyOnlineRecord(record);
}

void OnlineHelper::OnSyncTimeSuccess(const SyncTimeRequestOutput& output) {
    const std::int64_t difference = std::llabs(output.data.timestamp - TimeUtils::GetUTCTimeStamp(true));
    // A difference of 299 seconds passes, 300 warns. The early return skips the check-in update,
    // so until a first good answer no check-in can be claimed.
    if (difference >= MAX_CLOCK_DIFFERENCE) {
        Debugger::TypeLog("device clock is " + std::to_string(difference) + " s away from the server's", DebuggerType::Default);
        GameUIUtils::ShowWindow(WindowID::WarningView);
        return;
    }
    if (auto* offline = InstanceManager::Instance().OfflineManager()) offline->OfflineChecker();
    UpdateCheckInState();
    isSyncTimeRight = true;
}

// Derives the claimable day from the saved record. With CheckInId 3 saved on an earlier day, day 4
// is available, however many days were missed; saved today, day 3 shows as claimed. After day 7
// the id goes back to 0 and day 1 follows.
void OnlineHelper::UpdateCheckInState() {
    auto& prefs = LocalPrefsManager::Instance();
    CheckInSaveModel record = prefs.CheckInRecord();
    if (record.CheckInTime == 0) {
        isCheckInEnable = true;
        currentCheckInDay = 1;
        return;
    }
    const engine::CivilDateTime last = TimeUtils::GetDateTime(record.CheckInTime);
    const engine::CivilDateTime today = TimeUtils::GetDateTime(TimeUtils::GetLocalTimeStamp(true));
    // The year is compared first because dayOfYear restarts: day 365 of one year comes before day
    // 1 of the next. A saved date later than today counts as not earlier and gives no claim.
    const bool earlierDay = last.year < today.year || (last.year == today.year && last.dayOfYear < today.dayOfYear);
    if (!earlierDay) {
        isCheckInEnable = false;
        currentCheckInDay = record.CheckInId;
        return;
    }
    if (record.CheckInId == CHECK_IN_DAYS) {
        record.CheckInId = 0;
        prefs.SetCheckInRecord(record);
    }
    isCheckInEnable = true;
    currentCheckInDay = record.CheckInId + 1;
}

void OnlineHelper::OnCheckInReward() {
    if (!isCheckInEnable) {
        Debugger::LogError("check-in claimed while none is available");
        return;
    }
    CheckInSaveModel record;
    record.CheckInId = currentCheckInDay;
    record.CheckInTime = TimeUtils::GetLocalTimeStamp(true);
    LocalPrefsManager::Instance().SetCheckInRecord(record);
    // Reads back the record just saved, finds today's date and turns the claim off, so a second
    // call stops at the check above.
    UpdateCheckInState();
    Message::MessageManager::Instance().SendMessage(MessageName::OnCheckInRewarded);
}

void OnlineHelper::OnlineRewardReceived() {
    if (onlineCanReceiveList.empty()) {
        Debugger::LogError("online reward claimed while none is waiting");
        return;
    }
    // The id is taken before the erase, which makes the next row the front. Without it in
    // receivedIds the next tick would queue the same milestone again.
    receivedIds.push_back(onlineCanReceiveList.front().online_reward_id);
    LocalPrefsManager::Instance().SetDailyOnlineReceiveId(receivedIds);
    onlineCanReceiveList.erase(onlineCanReceiveList.begin());
    if (onlineCanReceiveList.empty()) Message::MessageManager::Instance().SendMessage(MessageName::OnOnlineStateChange, {false});
}
