#pragma once
// Ad SDK key and interstitial pacing sent with the login answer. A member that is missing or null keeps its default; one of the wrong kind
// throws nlohmann::json::exception.
#include <nlohmann/json.hpp>

#include <string>

class RealCustomConfig {
public:
    // When not empty, the ad SDK is started after login.
    std::string Max_Sdk_Key;
    // Interstitial pacing interval; applied only when greater than 0.
    int IntersAdInterval = 0;

    // The record as JSON text, members in declaration order.
    std::string toString() const;

    bool operator==(const RealCustomConfig&) const = default;
};

void to_json(nlohmann::json& j, const RealCustomConfig& value);
void to_json(nlohmann::ordered_json& j, const RealCustomConfig& value);
void from_json(const nlohmann::json& j, RealCustomConfig& value);
