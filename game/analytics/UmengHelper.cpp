/*
 * Forwards events and level progress to the analytics SDK and logs each call. The Report methods
 * only choose an event and its attribute; they all go through OnEvent, which turns the enum into
 * the name sent. Nothing is remembered between calls, so a repeated call is passed to the SDK
 * again.
 */
#include "game/analytics/UmengHelper.h"

#include "engine/core/Resources.h"
#include "engine/sdk/AnalyticsSdk.h"
#include "game/core/Debugger.h"

void UmengHelper::Init() {
    const auto settings = engine::Settings::Load("Analytics");
    // A setting that is missing or is not text reads as an empty string instead of throwing.
    const auto text = [&settings](const char* name) {
        const auto it = settings.find(name);
        return it != settings.end() && it->is_string() ? it->get<std::string>() : std::string();
    };
    const std::string appKey = text("app_key");
    const std::string channel = text("channel");
    // Only logs the problem: Start is still called, and the game's start-up goes on.
    if (appKey.empty()) Debugger::LogError("the analytics settings have no app_key", DebuggerType::UmengLog);
    engine::AnalyticsSdk::Current().Start(appKey, channel);
    Debugger::TypeLog("analytics started, channel " + channel, DebuggerType::UmengLog);
}

void UmengHelper::OnEvent(UmengEventName eventName, const std::string& key, const std::string& value) {
    const std::string name = UmengEventNameText(eventName);
    engine::AnalyticsSdk::Current().Event(name, {{key, value}});
    Debugger::TypeLog("OnEvent " + name + " " + key + "=" + value, DebuggerType::UmengLog);
}

void UmengHelper::OnEventValue(UmengEventName eventName, const std::string& key, const std::string& value, int number) {
    const std::string name = UmengEventNameText(eventName);
    // The number travels as a separate argument beside the attribute, not as a second attribute.
    engine::AnalyticsSdk::Current().EventValue(name, {{key, value}}, number);
    Debugger::TypeLog("OnEventValue " + name + " " + key + "=" + value + " " + std::to_string(number),
                      DebuggerType::UmengLog);
}

void UmengHelper::SetUserLevel(int userLevel) {
    engine::AnalyticsSdk::Current().SetUserLevel(userLevel);
    Debugger::TypeLog("SetUserLevel " + std::to_string(userLevel), DebuggerType::UmengLog);
}

void UmengHelper::StartLevel(int level) {
    engine::AnalyticsSdk::Current().StartLevel(std::to_string(level));
    Debugger::TypeLog("StartLevel " + std::to_string(level), DebuggerType::UmengLog);
    // Reaching a level implies the one below is done: StartLevel(5) sends start "5", then finish
    // "4". Level 1 has no predecessor, so it sends only the start. Callers that use StartLevel for
    // each step need no FinishLevel of their own.
    if (level != 1) FinishLevel(level - 1);
}

void UmengHelper::FinishLevel(int level) {
    engine::AnalyticsSdk::Current().FinishLevel(std::to_string(level));
    Debugger::TypeLog("FinishLevel " + std::to_string(level), DebuggerType::UmengLog);
}

// The caller's event names the feature, so passing spin sends "spin" with action=click.
void UmengHelper::ReportVideoClick(UmengEventName eventName) { OnEvent(eventName, ACTION, CLICK); }
void UmengHelper::ReportVideoShow(UmengEventName eventName) { OnEvent(eventName, ACTION, SHOW); }
void UmengHelper::ReportVideoTryShow() { OnEvent(UmengEventName::video_ads_event, ACTION, TRY_SHOW); }
// Differs from ReportVideoShow in the event alone: this one counts shows under the common
// video_ads_event, the other under the feature's own name.
void UmengHelper::ReportVideoAdShow() { OnEvent(UmengEventName::video_ads_event, ACTION, SHOW); }
void UmengHelper::ReportOpenPage(const std::string& windowName) { OnEvent(UmengEventName::open_page, WINDOW_NAME, windowName); }

void UmengHelper::ReportDailyTaskComplete(int challengeId) {
    // COMPLETE is the attribute key here, so challenge 7 is sent as complete=7.
    OnEvent(UmengEventName::daily_task_complete, COMPLETE, std::to_string(challengeId));
}

// Here COMPLETE is the value instead, sent as action=complete.
void UmengHelper::ReportMysteriousBoxCompleteAll() { OnEvent(UmengEventName::mysterious_box_complete_all, ACTION, COMPLETE); }
