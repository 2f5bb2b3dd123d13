#pragma once
// The bearer-token check of the protected routes. Tokens are compared by their SHA-256 digest,
// which is all the store keeps.
#include "server/ServerStore.h"

#include <httplib.h>
#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <string_view>

namespace devserver {

// A protected request that passed the check, with its JSON body.
struct AuthorisedBody {
    std::string uid;
    nlohmann::json body;
};

class BearerAuth {
public:
    // The token of an "Authorization: Bearer …" header, or none.
    static std::optional<std::string> TokenOf(const httplib::Request& req);
    // SHA-256 of the token as lower-case hexadecimal.
    static std::string Digest(std::string_view token);
    // The uid of the request's session. Without a valid token answers 401; when the request
    // names another user (`claimedUid` not empty and different) answers 403; both return none.
    static std::optional<std::string> Require(const httplib::Request& req, httplib::Response& res, ServerStore& store,
                                              const std::string& claimedUid);
    // The same for a POST route with a JSON object body naming the user in `uid`. The token is
    // checked first (401, then 403 for a valid uid of another user); a body that is not a JSON
    // object, or whose uid is missing or not a uid string, then answers 400.
    static std::optional<AuthorisedBody> RequireBody(const httplib::Request& req, httplib::Response& res,
                                                     ServerStore& store);
};

}  // namespace devserver
