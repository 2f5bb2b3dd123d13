/*
 * Wraps the platform preference store for the event client's queues and session text, and can set
 * unreadable text aside under a fresh key.
 */
#include "game/analytics/KbPlayerPrefsUtils.h"

#include "engine/platform/PlayerPrefs.h"
#include "game/analytics/KbTimeUtils.h"

namespace KibanaEvent {

std::string KbPlayerPrefsUtils::GetText(const std::string& key) { return engine::PlayerPrefs::GetString(key, ""); }

void KbPlayerPrefsUtils::SetText(const std::string& key, const std::string& value) {
    engine::PlayerPrefs::SetString(key, value);
}

// With key "k" at millisecond 5 the text goes to "k.unreadable.5"; if that is taken, to
// "k.unreadable.5-1", then "-2" and so on.
std::string KbPlayerPrefsUtils::KeepAside(const std::string& key, const std::string& text) {
    const std::string stem = key + ".unreadable." + std::to_string(KbTimeUtils::GetCurrentUTCMilliSeconds());
    std::string aside = stem;
    // Never overwrite text kept aside earlier.
    for (int n = 1; engine::PlayerPrefs::HasKey(aside); ++n) aside = stem + "-" + std::to_string(n);
    engine::PlayerPrefs::SetString(aside, text);
    return aside;
}

std::string KbPlayerPrefsUtils::GetSessinToken() { return GetText(SESSIN_TOKEN); }
void KbPlayerPrefsUtils::SetSessinToken(const std::string& value) { SetText(SESSIN_TOKEN, value); }

}  // namespace KibanaEvent
