#pragma once
// The banner ad unit sent with the login answer. A member that is missing or null keeps its default; one of the wrong kind
// throws nlohmann::json::exception.
#include <nlohmann/json.hpp>

#include <string>

class BannerAdConfig {
public:
    // Ad-unit identifier of the banner.
    std::string Max_Banner_Unit_Id;

    // The record as JSON text, members in declaration order.
    std::string toString() const;

    bool operator==(const BannerAdConfig&) const = default;
};

void to_json(nlohmann::json& j, const BannerAdConfig& value);
void to_json(nlohmann::ordered_json& j, const BannerAdConfig& value);
void from_json(const nlohmann::json& j, BannerAdConfig& value);
