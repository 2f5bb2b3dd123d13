#include "game/network/ClientCommonInfo.h"

#include "engine/core/Application.h"
#include "engine/core/Screen.h"
#include "engine/core/WallClock.h"
#include "engine/sdk/AttributionSdk.h"
#include "game/core/platform/AndroidToolHelper.h"
#include "game/core/platform/PlatformUtils.h"
#include "game/network/NetworkManager.h"
#include "game/persistence/LocalPrefsManager.h"

#include <sys/utsname.h>

#include <cstdlib>
#include <map>

std::string ClientCommonInfo::Uid() { return LocalPrefsManager::Instance().UserId(); }
std::string ClientCommonInfo::AppId() { return NetworkManager::Instance().Config().ApplicationId; }
std::string ClientCommonInfo::AppPkg() { return engine::Application::identifier(); }
std::string ClientCommonInfo::AppVersion() { return engine::Application::version(); }
std::string ClientCommonInfo::Platform() { return PlatformUtils::IsIOSPlatform() ? "iOS" : "Android"; }
std::string ClientCommonInfo::Country() { return PlatformUtils::IsAndoridPlatform() ? AndroidToolHelper::getCountry() : ""; }
std::string ClientCommonInfo::Email() { return LocalPrefsManager::Instance().EmailAddress(); }
std::int64_t ClientCommonInfo::TimestampMilli() { return engine::WallClock::Current().UtcMillis(); }
std::int32_t ClientCommonInfo::TimeZone() { return engine::WallClock::Current().UtcOffsetSeconds() / 3600; }
std::string ClientCommonInfo::DeviceUniqueIdentifier() { return {}; }

std::string ClientCommonInfo::Language() {
    static const std::map<std::string, std::string> kNames = {
        {"en", "English"}, {"zh", "Chinese"}, {"ja", "Japanese"}, {"ko", "Korean"},   {"de", "German"},
        {"fr", "French"},  {"es", "Spanish"}, {"pt", "Portuguese"}, {"ru", "Russian"}, {"it", "Italian"},
    };
    const char* lang = std::getenv("LANG");
    if (!lang || std::string(lang).size() < 2) return "Unknown";
    const auto it = kNames.find(std::string(lang, 2));
    return it == kNames.end() ? "Unknown" : it->second;
}

std::string ClientCommonInfo::OsVersion() {
    utsname info{};
    if (uname(&info) != 0) return {};
    return std::string(info.sysname) + " " + info.release;
}

std::string ClientCommonInfo::DeviceModel() {
    utsname info{};
    if (uname(&info) != 0) return {};
    return info.machine;
}

std::string ClientCommonInfo::DeviceName() { return {}; }

std::string ClientCommonInfo::Resolution() {
    return std::to_string(engine::Screen::width) + "*" + std::to_string(engine::Screen::height);
}

std::string ClientCommonInfo::Gaid() { return LocalPrefsManager::Instance().Gaid(); }
// The attribution service knows the device id; the wrapper above reads the same source.
std::string ClientCommonInfo::AndroidId() { return engine::AttributionSdk::Current().DeviceId(); }
