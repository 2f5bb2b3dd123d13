#pragma once
// The interstitial ad unit sent with the login answer. A member that is missing or null keeps its default; one of the wrong kind
// throws nlohmann::json::exception.
#include <nlohmann/json.hpp>

#include <string>

class InterstitialAdConfig {
public:
    // Ad-unit identifier of the interstitial.
    std::string Max_Interstitial_Unit_Id;

    // The record as JSON text, members in declaration order.
    std::string toString() const;

    bool operator==(const InterstitialAdConfig&) const = default;
};

void to_json(nlohmann::json& j, const InterstitialAdConfig& value);
void to_json(nlohmann::ordered_json& j, const InterstitialAdConfig& value);
void from_json(const nlohmann::json& j, InterstitialAdConfig& value);
