/*
 * Stores the event client's texts in the platform preferences and sets unreadable ones aside under
 * derived keys. KeepAside builds those keys and IsOwnKey recognises them, so the two must agree on
 * the key format.
 */
#include "game/analytics/KbPlayerPrefsUtils.h"

#include "engine/platform/PlayerPrefs.h"
#include "game/analytics/KbTimeUtils.h"

#include <algorithm>
#include <string_view>

namespace KibanaEvent {

std::string KbPlayerPrefsUtils::GetText(const std::string& key) { return engine::PlayerPrefs::GetString(key, ""); }

void KbPlayerPrefsUtils::SetText(const std::string& key, const std::string& value) {
    engine::PlayerPrefs::SetString(key, value);
}

std::string KbPlayerPrefsUtils::KeepAside(const std::string& key, const std::string& text) {
    const std::string stem = key + ".unreadable." + std::to_string(KbTimeUtils::GetCurrentUTCMilliSeconds());
    // Two calls for one key in the same millisecond share a stem; the second gets "-1", the third
    // "-2".
    std::string aside = stem;
    // Never overwrite text kept aside earlier.
    for (int n = 1; engine::PlayerPrefs::HasKey(aside); ++n) aside = stem + "-" + std::to_string(n);
    engine::PlayerPrefs::SetString(aside, text);
    return aside;
}

bool KbPlayerPrefsUtils::IsOwnKey(const std::string& key) {
    const auto digits = [](std::string_view text) {
        // The empty test is needed because all_of is true for an empty range; without it a key
        // ending right after ".unreadable." would pass.
        return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
    };
    for (const char* name : {MONETEZATION_ADS_EVENT_LIST, ADS_INTERNAL_MODEL_LIST, SESSIN_TOKEN}) {
        const std::string_view own(name);
        if (key == own) return true;
        const std::string stem = std::string(own) + ".unreadable.";
        // Searching backwards from position 0 can match only at the start, which makes this a
        // prefix test.
        if (key.rfind(stem, 0) != 0) continue;
        // "KEY.unreadable.MILLIS" or "KEY.unreadable.MILLIS-N"
        std::string_view rest = std::string_view(key).substr(stem.size());
        // Splits at the first dash: "1700-2" gives "1700" and "2" and passes, while "1700-" and
        // "1700-2-3" fail on their second part.
        const std::size_t dash = rest.find('-');
        if (dash == std::string_view::npos) return digits(rest);
        return digits(rest.substr(0, dash)) && digits(rest.substr(dash + 1));
    }
    return false;
}

std::string KbPlayerPrefsUtils::GetSessinToken() { return GetText(SESSIN_TOKEN); }
void KbPlayerPrefsUtils::SetSessinToken(const std::string& value) { SetText(SESSIN_TOKEN, value); }

}  // namespace KibanaEvent
