#pragma once
// The rewarded-video ad unit sent with the login answer. A member that is missing or null keeps its default; one of the wrong kind
// throws nlohmann::json::exception.
#include <nlohmann/json.hpp>

#include <string>

class RewardVideoConfig {
public:
    // Ad-unit identifier of the rewarded video.
    std::string Max_Video_Unit_Id;

    // The record as JSON text, members in declaration order.
    std::string toString() const;

    bool operator==(const RewardVideoConfig&) const = default;
};

void to_json(nlohmann::json& j, const RewardVideoConfig& value);
void to_json(nlohmann::ordered_json& j, const RewardVideoConfig& value);
void from_json(const nlohmann::json& j, RewardVideoConfig& value);
