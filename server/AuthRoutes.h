#pragma once
// Login, time sync and user type: the "/zr_auth/..." routes.
#include "server/ServerContext.h"

#include <httplib.h>
#include <nlohmann/json.hpp>

namespace devserver {

class AuthRoutes {
public:
    static void Register(httplib::Server& server, ServerContext& context);

    // The `user` object of the login answer for a stored user.
    static nlohmann::json UserJson(const UserRecord& user);
    // True for a uid the login accepts from a client: 1 to 64 of A-Z a-z 0-9 _ -.
    static bool IsValidUid(const std::string& uid);
};

}  // namespace devserver
