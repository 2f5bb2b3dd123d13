#include "game/runtime/time/TimeChecker.h"

#include "engine/core/Time.h"
#include "engine/platform/PlayerPrefs.h"
#include "game/core/Debugger.h"
#include "game/persistence/LocalPrefsManager.h"
#include "game/runtime/time/TimeUtils.h"

void TimeChecker::Awake() {
    auto& prefs = LocalPrefsManager::Instance();
    std::int64_t last = prefs.LastResetDailyDataTime();
    if (last == 0) {
        last = TimeUtils::GetLocalTimeStamp(true);
        prefs.SetLastResetDailyDataTime(last);
    }
    lastCheckDailyDataTime = TimeUtils::GetDateTime(last);
    lastUpdateTime = engine::Time::time();
    CheckDailyData();
}

bool TimeChecker::IsNewDay(const engine::CivilDateTime& last, const engine::CivilDateTime& now) {
    return !(last.year >= now.year && last.dayOfYear >= now.dayOfYear);
}

void TimeChecker::CheckDailyData() {
    const std::int64_t now = TimeUtils::GetLocalTimeStamp(true);
    currentTime = TimeUtils::GetDateTime(now);
    if (!IsNewDay(lastCheckDailyDataTime, currentTime)) return;
    lastCheckDailyDataTime = currentTime;
    // The new day's stamp and the cleared values land in one commit: a kill between them would
    // keep yesterday's claims for the whole of today.
    engine::PrefsBatch batch;
    LocalPrefsManager::Instance().SetLastResetDailyDataTime(now);
    ResetDailyData();
}

void TimeChecker::ResetDailyData() {
    // Which values are daily, and how each comes back, is marked in the table of saved values.
    LocalPrefsManager::Instance().ResetDailyValues();
    Debugger::TypeLog("daily data reset", DebuggerType::LocalData);
}
