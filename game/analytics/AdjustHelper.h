#pragma once
// The game's wrapper of the attribution service: install attribution and conversion events by
// their 6-character tokens. The app token and the event tokens are settings ("Attribution":
// app_token and one member per event constant). Events are logged under UmengLog by their
// constant's name; tokens are never logged. Main thread only.
#include "engine/sdk/AttributionSdk.h"
#include "game/core/Singleton.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class AdjustHelper : public Singleton<AdjustHelper> {
public:
    // Reads the tokens from the "Attribution" settings.
    AdjustHelper();

    engine::AttributionEnvironment environment = engine::AttributionEnvironment::Production;
    engine::AttributionLogLevel logLevel = engine::AttributionLogLevel::Suppress;

    // Event tokens, by the moment they are sent.
    const std::string FIRST_OPEN_APP;     // the first launch
    const std::string OPEN_APP;           // the app regains focus
    const std::string WATCH_VIDEO;        // every rewarded video that paid
    const std::string FIRST_WATCH_VIDEO;  // ... the 1st ever
    const std::string WATCH_VIDEO_10;
    const std::string WATCH_VIDEO_20;
    const std::string WATCH_VIDEO_50;
    const std::string WATCH_VIDEO_100;
    const std::string MERGE_TIMES_1;  // the lifetime merge count reaches 1
    const std::string MERGE_TIMES_50;
    const std::string MERGE_TIMES_100;
    const std::string MERGE_TIMES_200;
    const std::string MERGE_TIMES_500;
    const std::string CASH_OUT_015;  // a cash-out of 0.15
    const std::string CASH_OUT_05;
    const std::string CASH_OUT_1;
    const std::string CASH_OUT_5;

    // Starts the service (production, log suppressed, background sending, event buffering,
    // deferred deep links, four handlers that do nothing), then asks for the advertising id.
    // Run once by the start-up component; later calls do nothing.
    void Init();
    // Stores a non-empty advertising id as Gaid.
    void OnGaidGet(const std::string& gaid);
    // Sends one attribution event. An empty token is a caller's mistake: logged, nothing sent.
    void EventTrace(const std::string& eventToken);

    // The trigger points of the event table.
    // After a rewarded video paid: WATCH_VIDEO, and at the 1st/10th/20th/50th/100th video its
    // milestone event. Returns the server key event (0–4) of a milestone, none otherwise.
    std::optional<std::int32_t> TraceVideoWatched(std::int32_t totalWatchVideoTimes);
    // After a merge: at a lifetime count of 1/50/100/200/500 its event. Returns the server
    // funnel step (0–4) of that threshold, none otherwise.
    std::optional<std::int32_t> TraceMergeTimes(std::int32_t totalMergeTimes);
    // A cash-out of exactly 0.15, 0.5, 1 or 5 sends its event; returns whether one was sent.
    bool TraceCashOut(double amount);

    // The service's device id, sent as android_id.
    std::string AndroidId() const;
    // Name of the constant holding `eventToken` ("FIRST_OPEN_APP"); "" when none does.
    std::string EventName(const std::string& eventToken) const;
    // Every constant with its token, in table order.
    std::vector<std::pair<std::string, std::string>> EventTokens() const;

private:
    explicit AdjustHelper(const nlohmann::json& settings);
    using TokenField = const std::string AdjustHelper::*;
    static const std::vector<std::pair<const char*, TokenField>>& TokenFields();

    std::string appToken;
    bool isInit = false;
};
