/*
 * Gathers facts about the app, the device and the user for callers that want them as plain values.
 * Getters read their source at each call, be it the engine, a platform helper, the environment or
 * the local prefs; only AppID keeps what it loaded. Some details that cannot be found come back as
 * an empty string, and an unrecognised language as "Unknown".
 */
#include "game/economy/UserBaseInfoManager.h"

#include "engine/core/Application.h"
#include "engine/core/Screen.h"
#include "engine/core/WallClock.h"
#include "game/config/NetworkConfig.h"
#include "game/core/platform/AndroidToolHelper.h"
#include "game/core/platform/PlatformUtils.h"
#include "game/persistence/LocalPrefsManager.h"

#include <sys/utsname.h>

#include <cstdlib>
#include <map>

std::string UserBaseInfoManager::AppPacakage() const { return engine::Application::identifier(); }
std::string UserBaseInfoManager::AppVersion() const { return engine::Application::version(); }

std::string UserBaseInfoManager::AppID() {
    // A failed load is remembered as an empty id, so the config is not read again on later calls.
    if (!appId) {
        const auto config = NetworkConfig::Load();
        appId = config ? config->ApplicationId : std::string();
    }
    return *appId;
}

std::string UserBaseInfoManager::IDFA() const { return {}; }

std::string UserBaseInfoManager::Country() const {
    return PlatformUtils::IsAndoridPlatform() ? AndroidToolHelper::getCountry() : std::string();
}

// Every platform other than iOS reports as Android.
std::string UserBaseInfoManager::Platform() const { return PlatformUtils::IsIOSPlatform() ? "iOS" : "Android"; }

std::string UserBaseInfoManager::Language() const {
    static const std::map<std::string, std::string> kNames = {
        {"en", "English"}, {"zh", "Chinese"}, {"ja", "Japanese"},     {"ko", "Korean"},  {"de", "German"},
        {"fr", "French"},  {"es", "Spanish"}, {"pt", "Portuguese"}, {"ru", "Russian"}, {"it", "Italian"},
    };
    const char* lang = std::getenv("LANG");
    if (!lang || std::string(lang).size() < 2) return "Unknown";
    // Only the first two characters count: "de_DE.UTF-8" gives German, while "C.UTF-8" looks up
    // "C." and gives Unknown. The length test above guarantees that both characters exist.
    const auto it = kNames.find(std::string(lang, 2));
    return it == kNames.end() ? "Unknown" : it->second;
}

// Whole hours, with the fraction dropped toward zero: 19800 seconds (UTC+5:30) gives 5, and -12600
// gives -3.
int UserBaseInfoManager::TimeZone() const { return engine::WallClock::Current().UtcOffsetSeconds() / 3600; }

std::string UserBaseInfoManager::OsVersion() const {
    utsname info{};
    if (uname(&info) != 0) return {};
    // These are the kernel's name and release, so on Android the text starts with "Linux" and does
    // not carry the Android version.
    return std::string(info.sysname) + " " + info.release;
}

std::string UserBaseInfoManager::DeviveModel() const {
    utsname info{};
    if (uname(&info) != 0) return {};
    // On Android this is the hardware architecture, such as "aarch64"; on an iPhone it is Apple's
    // model identifier.
    return info.machine;
}

std::string UserBaseInfoManager::Resolution() const {
    return std::to_string(engine::Screen::width) + "*" + std::to_string(engine::Screen::height);
}

std::string UserBaseInfoManager::Gaid() const { return LocalPrefsManager::Instance().Gaid(); }
std::string UserBaseInfoManager::UserId() const { return LocalPrefsManager::Instance().UserId(); }
