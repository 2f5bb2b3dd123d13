#pragma once
// Feature switches sent with the login answer. A member that is missing or null keeps its default; one of the wrong kind
// throws nlohmann::json::exception.
#include <nlohmann/json.hpp>

#include <string>

class SwitchConfig {
public:
    // Interstitials on or off.
    bool IsShowIntersAds = false;
    // Shows the cash-out button of the main view.
    bool IsShowRedeem = false;

    // The record as JSON text, members in declaration order.
    std::string toString() const;

    bool operator==(const SwitchConfig&) const = default;
};

void to_json(nlohmann::json& j, const SwitchConfig& value);
void to_json(nlohmann::ordered_json& j, const SwitchConfig& value);
void from_json(const nlohmann::json& j, SwitchConfig& value);
