/*
 * Answers each question about app, device and user by asking its source again on every call: the
 * engine, the platform helpers, the environment, the stored preferences or the network settings.
 * Because nothing is cached, a changed user id shows in the next body written.
 */
#include "game/network/UserBaseInfoManager.h"

#include "engine/core/Application.h"
#include "engine/core/Screen.h"
#include "engine/core/WallClock.h"
#include "engine/sdk/AttributionSdk.h"
#include "engine/sdk/DeviceIdentity.h"
#include "game/core/platform/AndroidToolHelper.h"
#include "game/core/platform/PlatformUtils.h"
#include "game/network/NetworkManager.h"
#include "game/persistence/LocalPrefsManager.h"

#include <sys/utsname.h>

#include <cstdlib>
#include <map>

std::string UserBaseInfoManager::AppPacakage() const { return engine::Application::identifier(); }
std::string UserBaseInfoManager::AppVersion() const { return engine::Application::version(); }
// Reads the settings copy held by NetworkManager, whose constructor throws when the settings are
// missing.
std::string UserBaseInfoManager::AppID() const { return NetworkManager::Instance().Config().ApplicationId; }
std::string UserBaseInfoManager::IDFA() const { return engine::DeviceIdentity::Load().deviceId; }

std::string UserBaseInfoManager::Country() const {
    return PlatformUtils::IsAndoridPlatform() ? AndroidToolHelper::getCountry() : std::string();
}

// When neither platform check holds, this still says "Android" while Country() is empty.
std::string UserBaseInfoManager::Platform() const { return PlatformUtils::IsIOSPlatform() ? "iOS" : "Android"; }

// Only the first two letters count, in lower case: "de_DE.UTF-8" gives "de" and so German. "C" is
// too short and "POSIX" matches no entry, so both give "Unknown".
std::string UserBaseInfoManager::Language() const {
    static const std::map<std::string, std::string> kNames = {
        {"en", "English"}, {"zh", "Chinese"}, {"ja", "Japanese"},     {"ko", "Korean"},  {"de", "German"},
        {"fr", "French"},  {"es", "Spanish"}, {"pt", "Portuguese"}, {"ru", "Russian"}, {"it", "Italian"},
    };
    // The locale's own precedence for messages: the first variable that is set wins.
    std::string locale;
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        // An empty variable counts as unset. The first filled one ends the search even if it names
        // no known language: LC_ALL=C hides LANG=de_DE.
        if (value && *value) {
            locale = value;
            break;
        }
    }
    if (locale.size() < 2) return "Unknown";
    const auto it = kNames.find(locale.substr(0, 2));
    return it == kNames.end() ? "Unknown" : it->second;
}

// The division drops the fraction towards zero: 19800 seconds (5:30) gives 5 and -12600 (-3:30)
// gives -3.
int UserBaseInfoManager::TimeZone() const { return engine::WallClock::Current().StandardUtcOffsetSeconds() / 3600; }

// Joins kernel name and release, in the form "Linux 6.1.0"; if uname fails the result is empty.
std::string UserBaseInfoManager::OsVersion() const {
    utsname info{};
    if (uname(&info) != 0) return {};
    return std::string(info.sysname) + " " + info.release;
}

// This is the hardware name from uname, such as "x86_64", not a product name.
std::string UserBaseInfoManager::DeviveModel() const {
    utsname info{};
    if (uname(&info) != 0) return {};
    return info.machine;
}

std::string UserBaseInfoManager::Resolution() const {
    return std::to_string(engine::Screen::width) + "*" + std::to_string(engine::Screen::height);
}

std::string UserBaseInfoManager::Gaid() const { return LocalPrefsManager::Instance().Gaid(); }
std::string UserBaseInfoManager::AndroidId() const { return engine::AttributionSdk::Current().DeviceId(); }
std::string UserBaseInfoManager::UserId() const { return LocalPrefsManager::Instance().UserId(); }
