/*
 * Converts the banner ad record to and from JSON, with one template writing both nlohmann types;
 * toString uses the ordered one to keep declaration order.
 */
#include "game/config/BannerAdConfig.h"

#include "game/config/ConfigJson.h"

std::string BannerAdConfig::toString() const { return nlohmann::ordered_json(*this).dump(); }

namespace {

template <typename Json>
void Write(Json& j, const BannerAdConfig& value) {
    j = Json::object();
    j["Max_Banner_Unit_Id"] = value.Max_Banner_Unit_Id;
}

}  // namespace

void to_json(nlohmann::json& j, const BannerAdConfig& value) { Write(j, value); }
void to_json(nlohmann::ordered_json& j, const BannerAdConfig& value) { Write(j, value); }

void from_json(const nlohmann::json& j, BannerAdConfig& value) {
    // Reset first, so a member absent from j does not keep its earlier value.
    value = BannerAdConfig{};
    config_json::ReadMember(j, "Max_Banner_Unit_Id", value.Max_Banner_Unit_Id);
}
