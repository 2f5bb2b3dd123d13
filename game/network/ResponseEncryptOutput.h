#pragma once
// The login answer as it arrives: two Base64 texts, each encrypted with the login passphrase.
#include "game/config/ConfigJson.h"

#include <nlohmann/json.hpp>

#include <string>

class ResponseEncryptOutput {
public:
    std::string data;
    std::string meta;
};

inline void from_json(const nlohmann::json& j, ResponseEncryptOutput& value) {
    config_json::ReadMember(j, "data", value.data);
    config_json::ReadMember(j, "meta", value.meta);
}
