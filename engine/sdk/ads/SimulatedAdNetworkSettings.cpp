/*
 * Builds the ad network's settings from JSON. Load fetches the "AdNetwork" settings and hands them
 * to FromJson, which starts from the struct's defaults, lays the members it finds over them and
 * then forces the numbers into range.
 */
#include "engine/sdk/ads/SimulatedAdNetworkSettings.h"

#include "engine/core/Log.h"
#include "engine/core/Resources.h"

#include <algorithm>

namespace engine {
namespace {

// Missing and null members are skipped silently. `out` is assigned only once get has returned, so
// a value of the wrong type leaves the default in place and logs a warning.
template <typename T>
void ReadMember(const nlohmann::json& json, const char* key, T& out) {
    auto it = json.find(key);
    if (it == json.end() || it->is_null()) return;
    try {
        out = it->get<T>();
    } catch (const nlohmann::json::exception&) {
        Log::Warning(std::string("AdNetwork setting '") + key + "' has the wrong type; the default is kept");
    }
}

}  // namespace

SimulatedAdNetworkSettings SimulatedAdNetworkSettings::FromJson(const nlohmann::json& json) {
    SimulatedAdNetworkSettings s;
    if (!json.is_object()) return s;
    ReadMember(json, "networkName", s.networkName);
    ReadMember(json, "loadDelaySeconds", s.loadDelaySeconds);
    ReadMember(json, "initDelaySeconds", s.initDelaySeconds);
    ReadMember(json, "fillRate", s.fillRate);
    ReadMember(json, "instantLoad", s.instantLoad);
    ReadMember(json, "rewardedSeconds", s.rewardedSeconds);
    ReadMember(json, "interstitialSeconds", s.interstitialSeconds);
    ReadMember(json, "rewardLabel", s.rewardLabel);
    ReadMember(json, "rewardAmount", s.rewardAmount);
    ReadMember(json, "seed", s.seed);
    ReadMember(json, "overlayTemplate", s.overlayTemplate);
    ReadMember(json, "rewardedTitle", s.rewardedTitle);
    ReadMember(json, "interstitialTitle", s.interstitialTitle);
    ReadMember(json, "overlaySortingOrder", s.overlaySortingOrder);
    // A mistyped "fill" leaves this string empty, so ReadMember's warning is the only one. An
    // unknown word warns below and keeps the default mode, Random.
    std::string fill;
    ReadMember(json, "fill", fill);
    if (fill == "always") s.fill = AdFillMode::AlwaysFill;
    else if (fill == "never") s.fill = AdFillMode::NeverFill;
    else if (!fill.empty() && fill != "random") Log::Warning("AdNetwork setting 'fill' is '" + fill + "'; use random, always or never");
    // Clamping comes after all the reads: a fillRate of 1.7 becomes 1, and a delay of -2 becomes
    // 0.
    s.fillRate = std::clamp(s.fillRate, 0.0, 1.0);
    s.loadDelaySeconds = std::max(0.0, s.loadDelaySeconds);
    s.initDelaySeconds = std::max(0.0, s.initDelaySeconds);
    s.rewardedSeconds = std::max(0.0, s.rewardedSeconds);
    s.interstitialSeconds = std::max(0.0, s.interstitialSeconds);
    return s;
}

SimulatedAdNetworkSettings SimulatedAdNetworkSettings::Load() { return FromJson(Settings::Load("AdNetwork")); }

}  // namespace engine
