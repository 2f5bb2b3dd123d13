/*
 * Resets per-day player data when the calendar day changes. Awake restores the day of the last
 * reset from the prefs and checks at once. CheckDailyData compares it with the present day and
 * records the new one before wiping.
 */
#include "game/core/time/TimeChecker.h"

#include "engine/core/Time.h"
#include "game/core/Debugger.h"
#include "game/core/time/TimeUtils.h"
#include "game/persistence/LocalPrefsConst.h"
#include "game/persistence/LocalPrefsManager.h"

void TimeChecker::Awake() {
    auto& prefs = LocalPrefsManager::Instance();
    std::int64_t last = prefs.LastResetDailyDataTime();
    // Zero counts as no stamp yet; storing the present time lets the check below find the same
    // day, so nothing is reset.
    if (last == 0) {
        last = TimeUtils::GetLocalTimeStamp(true);
        prefs.SetLastResetDailyDataTime(last);
    }
    lastCheckDailyDataTime = TimeUtils::GetDateTime(last);
    lastUpdateTime = engine::Time::time();
    CheckDailyData();
}

// Day 365 of 2023 to day 1 of 2024 is new through the year test; day 40 back to day 39 of one year
// is not.
bool TimeChecker::IsNewDay(const engine::CivilDateTime& last, const engine::CivilDateTime& now) {
    return !(last.year >= now.year && last.dayOfYear >= now.dayOfYear);
}

void TimeChecker::CheckDailyData() {
    const std::int64_t now = TimeUtils::GetLocalTimeStamp(true);
    currentTime = TimeUtils::GetDateTime(now);
    if (!IsNewDay(lastCheckDailyDataTime, currentTime)) return;
    lastCheckDailyDataTime = currentTime;
    LocalPrefsManager::Instance().SetLastResetDailyDataTime(now);
    ResetDailyData();
}

void TimeChecker::ResetDailyData() {
    auto& prefs = LocalPrefsManager::Instance();
    prefs.SetSpeedUpIsFree(true);
    // A further per-day record needs its key here, or its value carries over.
    for (const char* key : {LocalPrefsConst::DAILY_LUCKWHEEL_UPDATE_RECORD, LocalPrefsConst::DAILY_CHALLENGE_RECEIVE_RECORD,
                            LocalPrefsConst::DAILY_CHALLENGE_SAVE_MODEL, LocalPrefsConst::DAILY_TASK_REACH_GOAL_RECORD,
                            LocalPrefsConst::BALLON_REWARD_RECORD, LocalPrefsConst::DAILY_OFFLINE_BOX_RECORD,
                            LocalPrefsConst::DAILY_ONLINE_RECORD, LocalPrefsConst::DAILY_ONLINE_RECEIVE_ID}) {
        prefs.ClearValue(key);
    }
    prefs.SetInvestVideoRewardedTimes(0);
    Debugger::TypeLog("daily data reset", DebuggerType::LocalData);
}
