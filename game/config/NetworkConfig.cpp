/*
 * Reads the network settings member by member over the defaults of a new NetworkConfig. Load
 * fetches the settings object and passes it to FromJson, which hands each member to ReadText or
 * ReadInteger. One bad member costs only itself: it is logged and the rest are still read.
 */
#include "game/config/NetworkConfig.h"

#include "engine/core/IntegerRead.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"

#include <nlohmann/json.hpp>

#include <limits>

namespace {

// A missing member is skipped silently; one that is not text is logged by name alone. The value
// stays out of the log because SecretKey is read through here too.
void ReadText(const nlohmann::json& settings, const char* name, std::string& field) {
    const auto it = settings.find(name);
    if (it == settings.end()) return;
    if (it->is_string()) {
        field = it->get<std::string>();
    } else {
        engine::Log::Error(std::string("NetworkConfig: ") + name + " is not text; the default is kept");
    }
}

template <typename Integer>
void ReadInteger(const nlohmann::json& settings, const char* name, Integer& field) {
    const auto it = settings.find(name);
    if (it == settings.end()) return;
    std::string why;
    // Only whole JSON numbers reach the conversion: 30 does, while 30.5, 30.0 and "30" do not and
    // leave the default in place.
    const auto value = it->is_number_integer() ? engine::IntegerFromJson<Integer>(*it, &why) : std::nullopt;
    if (value) {
        field = *value;
        return;
    }
    // The reason is still empty when the conversion was never tried, so the value itself is shown
    // instead.
    if (why.empty()) why = "not a whole number: " + it->dump();
    engine::Log::Error(std::string("NetworkConfig: ") + name + " " + why + "; the default is kept");
}

}  // namespace

std::optional<NetworkConfig> NetworkConfig::Load() {
    const nlohmann::json settings = engine::Settings::Load("NetworkConfig");
    // Null and an object without members both count as empty here, and the caller gets none rather
    // than a record of defaults.
    if (settings.empty()) return std::nullopt;
    return FromJson(settings);
}

NetworkConfig NetworkConfig::FromJson(const nlohmann::json& settings) {
    NetworkConfig config;
    // A list or a bare value gives the plain defaults, without a log line.
    if (!settings.is_object()) return config;
    ReadText(settings, "DevServerDomain", config.DevServerDomain);
    ReadText(settings, "ProServerDomain", config.ProServerDomain);
    ReadInteger(settings, "MaxConnectionPerServer", config.MaxConnectionPerServer);
    ReadInteger(settings, "RequestTimeout", config.RequestTimeout);
    ReadInteger(settings, "ConnectionTimeout", config.ConnectionTimeout);
    ReadText(settings, "IOSClientName", config.IOSClientName);
    ReadText(settings, "AnClientName", config.AnClientName);
    ReadText(settings, "EditorClientName", config.EditorClientName);
    ReadText(settings, "ApplicationId", config.ApplicationId);
    ReadText(settings, "SecretKey", config.SecretKey);
    return config;
}
