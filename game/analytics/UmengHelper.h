#pragma once
// The game's wrapper of the analytics service: named events with one attribute, and level
// progress (the analytics levels are dish levels). The app key and the channel are settings
// ("Analytics": app_key, channel). Every event is also logged under UmengLog. Main thread only.
#include "game/analytics/UmengEventName.h"

#include <string>
#include <vector>

class UmengHelper {
public:
    // Attribute keys and values of the event table.
    static constexpr const char* ACTION = "action";
    static constexpr const char* CLICK = "click";
    static constexpr const char* SHOW = "show";
    static constexpr const char* TRY_SHOW = "try_show";
    static constexpr const char* COMPLETE = "complete";
    static constexpr const char* WINDOW_NAME = "window_name";

    // Kept for the shape of the wrapper; nothing reads it.
    static inline std::vector<std::string> checkUmengEventNameList;

    // Starts the service with the app key and channel of the settings. Run once at start-up,
    // after AdjustHelper::Init.
    static void Init();
    // One event with one attribute key → value.
    static void OnEvent(UmengEventName eventName, const std::string& key, const std::string& value);
    // The same with a number.
    static void OnEventValue(UmengEventName eventName, const std::string& key, const std::string& value, int number);
    // The player level (sent once with 1 for a new player).
    static void SetUserLevel(int userLevel);
    // `level` starts and, unless it is 1, `level` − 1 is finished.
    static void StartLevel(int level);
    static void FinishLevel(int level);

    // The trigger points of the event table.
    // A video feature's button was pressed ("action": "click").
    static void ReportVideoClick(UmengEventName eventName);
    // A video feature's video paid ("action": "show").
    static void ReportVideoShow(UmengEventName eventName);
    // The rewarded-video readiness check (video_ads_event "try_show") and its show ("show").
    static void ReportVideoTryShow();
    static void ReportVideoAdShow();
    // A window opens (open_page, "window_name": the WindowID name).
    static void ReportOpenPage(const std::string& windowName);
    // A daily challenge's reward was claimed (daily_task_complete, "complete": the id).
    static void ReportDailyTaskComplete(int challengeId);
    // The day's last mysterious-box opening succeeded.
    static void ReportMysteriousBoxCompleteAll();
};
