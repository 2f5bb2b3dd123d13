#pragma once
// The operator's console under /admin/: its pages (static files from resources/Admin) and a JSON
// interface for payouts, players and the day's figures. Registered only when the settings hold
// an operator password hash. A login gets an HttpOnly, SameSite=Strict cookie that expires, and
// a CSRF token every state-changing request must send back in X-CSRF-Token; failed logins are
// limited per peer address; every action goes to the store's audit table. Sessions and failed
// logins live in the store, so several server processes on one database agree on them.
#include "server/ServerContext.h"

#include <httplib.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace devserver {

class ConsoleRoutes {
public:
    static constexpr std::string_view kCookie = "plateful_console";
    static constexpr std::string_view kCsrfHeader = "X-CSRF-Token";

    static bool IsConsolePath(std::string_view path) {
        return path == "/admin" || path.substr(0, 7) == "/admin/";
    }
    // What refuses the console: a non-loopback `bind` with the sample password. Empty: fine.
    static std::string StartProblem(const ConsoleSettings& settings, const std::string& bind);

    explicit ConsoleRoutes(ServerContext& context) : ctx_(context) {}
    // With the console off, /admin/ answers 404 saying so.
    void Register(httplib::Server& server);

private:
    struct OperatorSession {
        std::string actor;
        std::string csrf;  // derived from the cookie, so the store never holds it
        std::int64_t expiresMs = 0;
    };
    // The session of the request's cookie, or none after answering 401 (403 for a state-changing
    // request without its CSRF token).
    std::optional<OperatorSession> Require(const httplib::Request& req, httplib::Response& res, bool changesState);
    void Login(const httplib::Request& req, httplib::Response& res);
    void Logout(const httplib::Request& req, httplib::Response& res);
    void HandlePayout(const httplib::Request& req, httplib::Response& res, bool sent);
    void Audit(const std::string& actor, const std::string& action, const std::string& target,
               const std::string& detail, const httplib::Request& req);
    // Seconds the peer still has to wait after too many failed logins; 0 when it may try.
    std::int64_t LockedForSeconds(const std::string& peer, std::int64_t nowMs);

    ServerContext& ctx_;
};

}  // namespace devserver
