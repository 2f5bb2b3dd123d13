#pragma once
// The decrypted login data: the server's user record and the remote configuration.
#include "game/config/CustomCofig.h"
#include "game/network/UserInfo.h"

#include <nlohmann/json.hpp>

#include <string>

class LoginModel {
public:
    UserInfo user;
    CustomCofig config;

    // Reads the decrypted data text; throws when it is not a JSON object or a member has the
    // wrong type.
    static LoginModel Parse(const std::string& text);
};

void from_json(const nlohmann::json& j, LoginModel& value);
