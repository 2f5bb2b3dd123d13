#pragma once
// The server's record of the user, as the login answer's `user` object carries it. The game uses
// uid, rid, ref_code and utype; the rest is kept as read.
#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>

class UserInfo {
public:
    std::int32_t in_app_credits = 0;
    std::string uid;
    std::string rid;
    std::string credential;
    std::string app_pkg;
    std::string app_id;
    std::string country;
    std::string platform;
    std::string create_time;
    std::string update_time;
    std::string utype;
    std::string ref_code;

    // The record as JSON text, members in declaration order.
    std::string toString() const;
};

void to_json(nlohmann::ordered_json& j, const UserInfo& value);
// Missing or null members keep their defaults; members of another type throw.
void from_json(const nlohmann::json& j, UserInfo& value);
