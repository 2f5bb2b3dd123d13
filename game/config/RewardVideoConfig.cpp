/*
 * Converts the rewarded-video ad unit to JSON text and back, through one Write for both JSON
 * types.
 */
#include "game/config/RewardVideoConfig.h"

#include "game/config/ConfigJson.h"

std::string RewardVideoConfig::toString() const { return nlohmann::ordered_json(*this).dump(); }

namespace {

template <typename Json>
void Write(Json& j, const RewardVideoConfig& value) {
    j = Json::object();
    j["Max_Video_Unit_Id"] = value.Max_Video_Unit_Id;
}

}  // namespace

// The two JSON types are distinct to the library, so each needs its own overload; toString uses
// the ordered one.
void to_json(nlohmann::json& j, const RewardVideoConfig& value) { Write(j, value); }
void to_json(nlohmann::ordered_json& j, const RewardVideoConfig& value) { Write(j, value); }

void from_json(const nlohmann::json& j, RewardVideoConfig& value) {
    // Without this reset, a record that is read twice could keep the unit of the first answer.
    value = RewardVideoConfig{};
    config_json::ReadMember(j, "Max_Video_Unit_Id", value.Max_Video_Unit_Id);
}
