/*
 * Loads the attribution tokens from settings and sends conversion events with them. One static
 * table pairs each event constant's name with a pointer to its member, and the start-up check, the
 * name lookup for the log and the token listing all walk that table. The trigger methods compare a
 * lifetime count or an amount with fixed values and hand the chosen token to EventTrace, through
 * which all events here go out. Init starts the service once per instance and stores the
 * advertising id when the answer arrives.
 */
#include "game/analytics/AdjustHelper.h"

#include "engine/core/Resources.h"
#include "game/core/Debugger.h"
#include "game/persistence/LocalPrefsManager.h"

#include <array>

namespace {

// A missing member, or one that is not text, gives "" instead of an exception, so a gap in the
// settings shows up in the log and the game still starts.
std::string Token(const nlohmann::json& settings, const char* name) {
    const auto it = settings.find(name);
    return it != settings.end() && it->is_string() ? it->get<std::string>() : std::string();
}

}  // namespace

AdjustHelper::AdjustHelper() : AdjustHelper(engine::Settings::Load("Attribution")) {}

// The event tokens are const, so this list is the only place that can set them. A new event needs
// a member, an entry here and a row in TokenFields.
AdjustHelper::AdjustHelper(const nlohmann::json& s)
    : FIRST_OPEN_APP(Token(s, "FIRST_OPEN_APP")),
      OPEN_APP(Token(s, "OPEN_APP")),
      WATCH_VIDEO(Token(s, "WATCH_VIDEO")),
      FIRST_WATCH_VIDEO(Token(s, "FIRST_WATCH_VIDEO")),
      WATCH_VIDEO_10(Token(s, "WATCH_VIDEO_10")),
      WATCH_VIDEO_20(Token(s, "WATCH_VIDEO_20")),
      WATCH_VIDEO_50(Token(s, "WATCH_VIDEO_50")),
      WATCH_VIDEO_100(Token(s, "WATCH_VIDEO_100")),
      MERGE_TIMES_1(Token(s, "MERGE_TIMES_1")),
      MERGE_TIMES_50(Token(s, "MERGE_TIMES_50")),
      MERGE_TIMES_100(Token(s, "MERGE_TIMES_100")),
      MERGE_TIMES_200(Token(s, "MERGE_TIMES_200")),
      MERGE_TIMES_500(Token(s, "MERGE_TIMES_500")),
      CASH_OUT_015(Token(s, "CASH_OUT_015")),
      CASH_OUT_05(Token(s, "CASH_OUT_05")),
      CASH_OUT_1(Token(s, "CASH_OUT_1")),
      CASH_OUT_5(Token(s, "CASH_OUT_5")),
      appToken(Token(s, "app_token")) {
    // A missing event token is logged but does not stop construction; EventTrace refuses that
    // event later. app_token is not in the table, so Init checks it.
    for (const auto& [name, field] : TokenFields()) {
        if ((this->*field).empty()) Debugger::LogError(std::string("the attribution settings have no token for ") + name);
    }
}

const std::vector<std::pair<const char*, AdjustHelper::TokenField>>& AdjustHelper::TokenFields() {
    using A = AdjustHelper;
    // Built on the first call and then shared. The rows hold member pointers, not token text, so
    // the table depends on no instance and can be read while one is still being constructed.
    static const std::vector<std::pair<const char*, TokenField>> fields = {
        {"FIRST_OPEN_APP", &A::FIRST_OPEN_APP},
        {"OPEN_APP", &A::OPEN_APP},
        {"WATCH_VIDEO", &A::WATCH_VIDEO},
        {"FIRST_WATCH_VIDEO", &A::FIRST_WATCH_VIDEO},
        {"WATCH_VIDEO_10", &A::WATCH_VIDEO_10},
        {"WATCH_VIDEO_20", &A::WATCH_VIDEO_20},
        {"WATCH_VIDEO_50", &A::WATCH_VIDEO_50},
        {"WATCH_VIDEO_100", &A::WATCH_VIDEO_100},
        {"MERGE_TIMES_1", &A::MERGE_TIMES_1},
        {"MERGE_TIMES_50", &A::MERGE_TIMES_50},
        {"MERGE_TIMES_100", &A::MERGE_TIMES_100},
        {"MERGE_TIMES_200", &A::MERGE_TIMES_200},
        {"MERGE_TIMES_500", &A::MERGE_TIMES_500},
        {"CASH_OUT_015", &A::CASH_OUT_015},
        {"CASH_OUT_05", &A::CASH_OUT_05},
        {"CASH_OUT_1", &A::CASH_OUT_1},
        {"CASH_OUT_5", &A::CASH_OUT_5},
    };
    return fields;
}

std::vector<std::pair<std::string, std::string>> AdjustHelper::EventTokens() const {
    std::vector<std::pair<std::string, std::string>> out;
    for (const auto& [name, field] : TokenFields()) out.emplace_back(name, this->*field);
    return out;
}

std::string AdjustHelper::EventName(const std::string& eventToken) const {
    for (const auto& [name, field] : TokenFields()) {
        // Constants without a token hold "", so an empty argument must match nothing, or it would
        // get the name of the first unset one. If two constants share a token, the earlier row
        // wins.
        if (!eventToken.empty() && this->*field == eventToken) return name;
    }
    return {};
}

void AdjustHelper::Init() {
    if (isInit) return;
    // Set before the start, so a second call returns early even while the advertising id is still
    // awaited.
    isInit = true;
    if (appToken.empty()) Debugger::LogError("the attribution settings have no app_token", DebuggerType::UmengLog);
    engine::AttributionConfig config;
    config.appToken = appToken;
    config.environment = environment;
    config.logLevel = logLevel;
    config.sendInBackground = true;
    config.eventBufferingEnabled = true;
    config.launchDeferredDeeplink = true;
    config.onAttributionChanged = [](const std::string&) {};
    config.onDeferredDeeplink = [](const std::string&) {};
    config.onEventSuccess = [](const std::string&) {};
    config.onEventFailure = [](const std::string&, const std::string&) {};
    auto& sdk = engine::AttributionSdk::Current();
    sdk.Start(config);
    Debugger::TypeLog("attribution started", DebuggerType::UmengLog);
    // The handler captures nothing and looks the singleton up when the id arrives.
    sdk.RequestAdvertisingId([](const std::string& gaid) { AdjustHelper::Instance().OnGaidGet(gaid); });
}

void AdjustHelper::OnGaidGet(const std::string& gaid) {
    // An empty id leaves the stored Gaid as it was.
    if (!gaid.empty()) LocalPrefsManager::Instance().SetGaid(gaid);
}

void AdjustHelper::EventTrace(const std::string& eventToken) {
    if (eventToken.empty()) {
        Debugger::LogError("an attribution event without a token is not sent", DebuggerType::UmengLog);
        return;
    }
    std::string name = EventName(eventToken);
    engine::AttributionSdk::Current().TrackEvent(eventToken, name);
    Debugger::TypeLog("EventTrace " + (name.empty() ? std::string("(unnamed event)") : name), DebuggerType::UmengLog);
}

// A total of 10 sends WATCH_VIDEO, then WATCH_VIDEO_10, and returns 1, the row's index; a total of
// 11 sends WATCH_VIDEO alone and returns none. The row order is therefore part of the result.
std::optional<std::int32_t> AdjustHelper::TraceVideoWatched(std::int32_t totalWatchVideoTimes) {
    EventTrace(WATCH_VIDEO);
    const std::array<std::pair<std::int32_t, TokenField>, 5> milestones = {{
        {1, &AdjustHelper::FIRST_WATCH_VIDEO},
        {10, &AdjustHelper::WATCH_VIDEO_10},
        {20, &AdjustHelper::WATCH_VIDEO_20},
        {50, &AdjustHelper::WATCH_VIDEO_50},
        {100, &AdjustHelper::WATCH_VIDEO_100},
    }};
    for (std::size_t i = 0; i < milestones.size(); ++i) {
        // The match is exact, so a total that jumps from 9 to 11 never sends the event for 10.
        // Callers must pass the total after every single video.
        if (milestones[i].first != totalWatchVideoTimes) continue;
        EventTrace(this->*milestones[i].second);
        return static_cast<std::int32_t>(i);
    }
    return std::nullopt;
}

// Works like the video milestones but has no event for ordinary merges: a total of 200 sends
// MERGE_TIMES_200 and returns 3, while 201 sends nothing.
std::optional<std::int32_t> AdjustHelper::TraceMergeTimes(std::int32_t totalMergeTimes) {
    const std::array<std::pair<std::int32_t, TokenField>, 5> thresholds = {{
        {1, &AdjustHelper::MERGE_TIMES_1},
        {50, &AdjustHelper::MERGE_TIMES_50},
        {100, &AdjustHelper::MERGE_TIMES_100},
        {200, &AdjustHelper::MERGE_TIMES_200},
        {500, &AdjustHelper::MERGE_TIMES_500},
    }};
    for (std::size_t i = 0; i < thresholds.size(); ++i) {
        if (thresholds[i].first != totalMergeTimes) continue;
        EventTrace(this->*thresholds[i].second);
        return static_cast<std::int32_t>(i);
    }
    return std::nullopt;
}

bool AdjustHelper::TraceCashOut(double amount) {
    // Exact comparison: the amounts come from the redeem table as written there.
    const std::string* token = nullptr;
    // Equality holds for 0.15 parsed from text, which gives the same double as this literal. A
    // computed amount can miss: 0.1 + 0.05 is slightly above 0.15.
    if (amount == 0.15) token = &CASH_OUT_015;
    else if (amount == 0.5) token = &CASH_OUT_05;
    else if (amount == 1.0) token = &CASH_OUT_1;
    else if (amount == 5.0) token = &CASH_OUT_5;
    if (!token) return false;
    EventTrace(*token);
    return true;
}

std::string AdjustHelper::AndroidId() const { return engine::AttributionSdk::Current().DeviceId(); }
