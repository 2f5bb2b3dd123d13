/*
 * Turns the login configuration into JSON text and back. Writing goes from toString through the
 * ordered to_json into Write, which builds the object; reading goes from Parse through from_json,
 * which fills the record member by member.
 */
#include "game/config/CustomCofig.h"

#include "game/config/ConfigJson.h"

std::string CustomCofig::toString() const { return nlohmann::ordered_json(*this).dump(); }

CustomCofig CustomCofig::Parse(const std::string& text) { return nlohmann::json::parse(text).get<CustomCofig>(); }

namespace {

// One template serves both JSON types, so their member lists cannot drift apart. The ordered type
// keeps the order below, with video_config first; the plain type sorts its keys, with
// banner_config first.
template <typename Json>
void Write(Json& j, const CustomCofig& value) {
    using config_json::OptionalToJson;
    j = Json::object();
    j["video_config"] = OptionalToJson<Json>(value.video_config);
    j["interstitial_config"] = OptionalToJson<Json>(value.interstitial_config);
    j["banner_config"] = OptionalToJson<Json>(value.banner_config);
    j["custom_config"] = OptionalToJson<Json>(value.custom_config);
    j["switch_config"] = OptionalToJson<Json>(value.switch_config);
}

}  // namespace

void to_json(nlohmann::json& j, const CustomCofig& value) { Write(j, value); }
void to_json(nlohmann::ordered_json& j, const CustomCofig& value) { Write(j, value); }

void from_json(const nlohmann::json& j, CustomCofig& value) {
    // Starts from an empty record, so a member missing from j ends up absent even when value held
    // one before.
    value = CustomCofig{};
    config_json::ReadMember(j, "video_config", value.video_config);
    config_json::ReadMember(j, "interstitial_config", value.interstitial_config);
    config_json::ReadMember(j, "banner_config", value.banner_config);
    config_json::ReadMember(j, "custom_config", value.custom_config);
    config_json::ReadMember(j, "switch_config", value.switch_config);
}
