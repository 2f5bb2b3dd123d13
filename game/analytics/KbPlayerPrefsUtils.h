#pragma once
// Where the event client keeps its queues: the platform preference store, in plain text (the
// events carry nothing secret, and the server reads them as they are).
#include <string>

namespace KibanaEvent {

class KbPlayerPrefsUtils {
public:
    // JSON array of the queued impression events.
    static constexpr const char* MONETEZATION_ADS_EVENT_LIST = "monetezation_ads_event_list";
    // JSON array of the queued internal events.
    static constexpr const char* ADS_INTERNAL_MODEL_LIST = "ads_internal_model_list";
    static constexpr const char* SESSIN_TOKEN = "sessin_token";

    // Text under `key`; "" when never set.
    static std::string GetText(const std::string& key);
    static void SetText(const std::string& key, const std::string& value);
    // Keeps `text` under a new key beside `key` ("KEY.unreadable.MILLIS") and returns that key.
    static std::string KeepAside(const std::string& key, const std::string& text);
    // True for the keys above and for the ones KeepAside makes of them: what an imported save
    // may hold in clear.
    static bool IsOwnKey(const std::string& key);

    static std::string GetSessinToken();
    static void SetSessinToken(const std::string& value);
};

}  // namespace KibanaEvent
