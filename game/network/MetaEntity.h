#pragma once
// The decrypted `meta` of the login answer.
#include "game/config/ConfigJson.h"

#include <nlohmann/json.hpp>

#include <string>

class MetaEntity {
public:
    std::string session_token;
};

inline void from_json(const nlohmann::json& j, MetaEntity& value) {
    config_json::ReadMember(j, "session_token", value.session_token);
}
