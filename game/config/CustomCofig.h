#pragma once
// The `config` member of the login answer: ad units, the ad SDK key and pacing, and feature
// switches. Every record may be absent; nothing of it is saved, so each run starts without it
// until login. A member of the wrong kind throws nlohmann::json::exception.
#include "game/config/BannerAdConfig.h"
#include "game/config/InterstitialAdConfig.h"
#include "game/config/RealCustomConfig.h"
#include "game/config/RewardVideoConfig.h"
#include "game/config/SwitchConfig.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <string>

class CustomCofig {
public:
    std::optional<RewardVideoConfig> video_config;
    std::optional<InterstitialAdConfig> interstitial_config;
    std::optional<BannerAdConfig> banner_config;
    std::optional<RealCustomConfig> custom_config;
    std::optional<SwitchConfig> switch_config;

    // The record as JSON text; absent records are written as null.
    std::string toString() const;
    // Reads the record from JSON text; throws nlohmann::json::exception when it does not parse.
    static CustomCofig Parse(const std::string& text);

    bool operator==(const CustomCofig&) const = default;
};

void to_json(nlohmann::json& j, const CustomCofig& value);
void to_json(nlohmann::ordered_json& j, const CustomCofig& value);
void from_json(const nlohmann::json& j, CustomCofig& value);
