#pragma once
// The server's user type for a user id (a user-type string such as "u_good").
#include <nlohmann/json_fwd.hpp>

#include <string>

class UserTypeModel {
public:
    std::string uid;
    std::string utype;
};

void from_json(const nlohmann::json& j, UserTypeModel& value);
