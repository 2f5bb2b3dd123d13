/*
 * Converts the interstitial ad unit to JSON and back; toString takes the ordered overload, and
 * both overloads share Write.
 */
#include "game/config/InterstitialAdConfig.h"

#include "game/config/ConfigJson.h"

std::string InterstitialAdConfig::toString() const { return nlohmann::ordered_json(*this).dump(); }

namespace {

template <typename Json>
void Write(Json& j, const InterstitialAdConfig& value) {
    // Replaces whatever j held, so no earlier members remain beside the one written here.
    j = Json::object();
    j["Max_Interstitial_Unit_Id"] = value.Max_Interstitial_Unit_Id;
}

}  // namespace

void to_json(nlohmann::json& j, const InterstitialAdConfig& value) { Write(j, value); }
void to_json(nlohmann::ordered_json& j, const InterstitialAdConfig& value) { Write(j, value); }

void from_json(const nlohmann::json& j, InterstitialAdConfig& value) {
    // Clears an identifier left from an earlier read, which would otherwise survive when j has
    // none.
    value = InterstitialAdConfig{};
    config_json::ReadMember(j, "Max_Interstitial_Unit_Id", value.Max_Interstitial_Unit_Id);
}
