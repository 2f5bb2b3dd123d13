/*
 * Turns the decrypted login text into a LoginModel, with from_json filling both members.
 */
#include "game/network/LoginModel.h"

#include "game/config/ConfigJson.h"

#include <stdexcept>

void from_json(const nlohmann::json& j, LoginModel& value) {
    config_json::ReadMember(j, "user", value.user);
    config_json::ReadMember(j, "config", value.config);
}

LoginModel LoginModel::Parse(const std::string& text) {
    const nlohmann::json root = nlohmann::json::parse(text);
    // Text such as [] is valid JSON and passes the parser, so it is rejected here.
    if (!root.is_object()) throw std::runtime_error("the login data is not a JSON object");
    return root.get<LoginModel>();
}
