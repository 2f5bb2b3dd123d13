/*
 * Converts the two feature switches to JSON and back; toString goes through the ordered overload
 * to Write.
 */
#include "game/config/SwitchConfig.h"

#include "game/config/ConfigJson.h"

std::string SwitchConfig::toString() const { return nlohmann::ordered_json(*this).dump(); }

namespace {

template <typename Json>
void Write(Json& j, const SwitchConfig& value) {
    j = Json::object();
    j["IsShowIntersAds"] = value.IsShowIntersAds;
    j["IsShowRedeem"] = value.IsShowRedeem;
}

}  // namespace

void to_json(nlohmann::json& j, const SwitchConfig& value) { Write(j, value); }
void to_json(nlohmann::ordered_json& j, const SwitchConfig& value) { Write(j, value); }

void from_json(const nlohmann::json& j, SwitchConfig& value) {
    // Turns both switches off first, so one that the answer leaves out ends as false even if value
    // held true before.
    value = SwitchConfig{};
    config_json::ReadMember(j, "IsShowIntersAds", value.IsShowIntersAds);
    config_json::ReadMember(j, "IsShowRedeem", value.IsShowRedeem);
}
