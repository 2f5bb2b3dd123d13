#pragma once
// One injected fault for tests: which route it hits, what the server does instead of answering
// normally, and how many answers it spoils.
#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <string_view>

namespace devserver {

enum class FaultAction {
    Status,     // answer with `status` and a small JSON error body; the route's handler does not run
    Drop,       // close the connection without answering
    Truncate,   // send headers and half of the announced body, then close
    Malformed,  // answer 200 with a body the client cannot use (see `malformed`)
};

struct FaultRule {
    std::string route;  // a path ("/zr_auth/auth_user") or a prefix ending in "*"
    FaultAction action = FaultAction::Status;
    int status = 500;
    // For Malformed: "garbage" (not JSON), "shape" (JSON of the wrong shape),
    // "base64" (an envelope whose members are not Base64), "cipher" (an envelope encrypted with
    // another passphrase).
    std::string malformed = "garbage";
    int remaining = -1;  // answers left to spoil; -1 until cleared

    // "ROUTE=ACTION" with ACTION one of: a status code (e.g. 503), drop, truncate,
    // malformed, malformed:KIND. Optional "xN" suffix for the first N answers only ("...=drop x2").
    static std::optional<FaultRule> Parse(std::string_view ruleText, std::string& error);
    // {"route": "...", "action": "status"|"drop"|"truncate"|"malformed", "status": 503,
    //  "malformed": "garbage", "times": 2}
    static std::optional<FaultRule> FromJson(const nlohmann::json& json, std::string& error);
    nlohmann::json ToJson() const;

    bool Matches(std::string_view path) const;
    // True for a prefix rule ("...*").
    bool IsPrefix() const { return !route.empty() && route.back() == '*'; }
};

}  // namespace devserver
