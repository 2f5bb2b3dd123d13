/*
 * Carries the ad SDK key and the interstitial interval between the record and JSON, with Write
 * shared by both output overloads.
 */
#include "game/config/RealCustomConfig.h"

#include "game/config/ConfigJson.h"

std::string RealCustomConfig::toString() const { return nlohmann::ordered_json(*this).dump(); }

namespace {

// Ordered output starts with Max_Sdk_Key as written here; plain json sorts by name and puts
// IntersAdInterval first.
template <typename Json>
void Write(Json& j, const RealCustomConfig& value) {
    j = Json::object();
    j["Max_Sdk_Key"] = value.Max_Sdk_Key;
    j["IntersAdInterval"] = value.IntersAdInterval;
}

}  // namespace

void to_json(nlohmann::json& j, const RealCustomConfig& value) { Write(j, value); }
void to_json(nlohmann::ordered_json& j, const RealCustomConfig& value) { Write(j, value); }

void from_json(const nlohmann::json& j, RealCustomConfig& value) {
    // Back to an empty key and interval 0, the values that stand when j lacks them.
    value = RealCustomConfig{};
    config_json::ReadMember(j, "Max_Sdk_Key", value.Max_Sdk_Key);
    config_json::ReadMember(j, "IntersAdInterval", value.IntersAdInterval);
}
