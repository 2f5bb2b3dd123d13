/*
 * Serves the operator's pages and JSON interface under /admin, working on the store, clock and
 * settings of the shared context. Login checks the password, keeps a digest of a random token in
 * the store and gives the token itself to the browser as a cookie. Require turns that cookie back
 * into an operator session for the later API calls, and for logout and payout decisions it also
 * checks the CSRF token and content type. With the console on, each handler sets the protective
 * headers before anything else, so refusals carry them too.
 */
#include "server/ConsoleRoutes.h"

#include "engine/core/Application.h"
#include "server/BearerAuth.h"
#include "server/HttpReply.h"
#include "server/OperatorPassword.h"
#include "server/SecureRandom.h"

#include <openssl/crypto.h>

#include <fstream>
#include <sstream>

namespace devserver {
namespace {

using nlohmann::json;

constexpr int kFigureDays = 15;  // today and the 14 days before
constexpr int kHandledLimit = 200;
constexpr int kAuditLimit = 200;
constexpr std::size_t kMaxReason = 500;
constexpr std::size_t kMaxQuery = 254;

// The pages never load anything from elsewhere, never run inside another site's frame, and an
// answer holding player data is never cached.
void Harden(httplib::Response& res) {
    // Since default-src 'self' also blocks inline scripts and styles, page code has to stay in
    // files served from this origin.
    res.set_header("Content-Security-Policy",
                   "default-src 'self'; img-src 'self' data:; frame-ancestors 'none'; form-action 'self'; "
                   "base-uri 'none'");
    // Repeats frame-ancestors for browsers that only know the older header.
    res.set_header("X-Frame-Options", "DENY");
    // The browser will not guess another type, so a script or style sheet listed with a wrong type
    // in kFiles would not load.
    res.set_header("X-Content-Type-Options", "nosniff");
    res.set_header("Referrer-Policy", "no-referrer");
    res.set_header("Cache-Control", "no-store");
}

// The console's own files: a fixed list, so no request names a path on disk.
struct PageFile {
    const char* route;
    const char* file;
    const char* type;
};
// Register makes one GET route from each entry; a new page file is not reachable until it is
// listed here.
constexpr PageFile kFiles[] = {
    {"/admin/", "index.html", "text/html; charset=utf-8"},
    {"/admin/console.js", "console.js", "text/javascript; charset=utf-8"},
    {"/admin/console.css", "console.css", "text/css; charset=utf-8"},
};

// Reads the file anew on each request, so a changed page shows without a restart. Binary mode
// keeps the bytes as they are on disk.
std::optional<std::string> ReadPage(const char* file) {
    std::ifstream in(engine::Application::resourcesPath() + "/Admin/" + file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Walks the header one semicolon at a time and returns the first cookie of that name. For "a=1;
// plateful_console=ab" the first part is "a=1"; the second loses its leading space and yields
// "ab".
std::optional<std::string> CookieValue(const httplib::Request& req, std::string_view name) {
    const std::string header = req.get_header_value("Cookie");
    std::size_t at = 0;
    while (at < header.size()) {
        // The last cookie has no semicolon after it; find then gives npos, which min turns into
        // the header's end, and the loop stops after this part.
        const auto end = std::min(header.find(';', at), header.size());
        std::string_view part(header.data() + at, end - at);
        while (!part.empty() && part.front() == ' ') part.remove_prefix(1);
        // The strict size test makes the index of '=' valid, and the '=' itself keeps a longer
        // name such as plateful_console2 from matching.
        if (part.size() > name.size() && part.substr(0, name.size()) == name && part[name.size()] == '=') {
            return std::string(part.substr(name.size() + 1));
        }
        at = end + 1;
    }
    return std::nullopt;
}

// The session's CSRF token: a digest of its cookie under another label. The page reads it from
// the login answer; another site can read neither.
std::string CsrfOf(const std::string& token) { return BearerAuth::Digest("console-csrf:" + token); }

// Compares in a time that does not depend on where the first difference lies. Two empty strings do
// not match, so an absent header never passes.
bool SameSecret(const std::string& a, const std::string& b) {
    return a.size() == b.size() && !a.empty() && CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

// An operator's name as it goes into the audit: short, printable, no markup.
bool IsOperatorName(const std::string& name) {
    if (name.empty() || name.size() > 40) return false;
    for (char c : name) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == ' ' ||
                        c == '.' || c == '_' || c == '-' || c == '@';
        if (!ok) return false;
    }
    return true;
}

bool HasControl(const std::string& text) {
    // Read as unsigned, the bytes of UTF-8 letters are above 0x7f and pass; as signed char they
    // could be negative and count as control characters. Tabs and line breaks are refused.
    for (unsigned char c : text) {
        if (c < 0x20 || c == 0x7f) return true;
    }
    return false;
}

// A cross-site form can post text/plain or a form body, never JSON without asking first.
bool IsJson(const httplib::Request& req) {
    // Matching only the start lets "application/json; charset=utf-8" through.
    return req.get_header_value("Content-Type").rfind("application/json", 0) == 0;
}

}  // namespace

// The sample password is accepted while the server listens on loopback only; on another address
// the returned text names the setting to change.
std::string ConsoleRoutes::StartProblem(const ConsoleSettings& settings, const std::string& bind) {
    if (!settings.Enabled() || bind == "localhost" || HttpReply::IsLoopback(bind)) return {};
    if (OperatorPassword::IsSample(settings.passwordHash)) {
        return "the console's password is the sample of the shipped settings; set Console.PasswordHash to a hash "
               "of your own (plateful-devserver --hash-password) before listening on " + bind;
    }
    return {};
}

// The handlers capture this, so the object must outlive the server's use of them. With the console
// off, the two catch-all routes are the only ones registered.
void ConsoleRoutes::Register(httplib::Server& http) {
    if (!ctx_.settings.console.Enabled()) {
        const auto off = [](const httplib::Request&, httplib::Response& res) {
            HttpReply::Error(res, 404, "the console is off: no Console.PasswordHash in the settings");
        };
        http.Get(R"(/admin(/.*)?)", off);
        http.Post(R"(/admin(/.*)?)", off);
        return;
    }
    // The session cookie's path is /admin/, which does not cover a bare /admin.
    http.Get("/admin", [](const httplib::Request&, httplib::Response& res) {
        Harden(res);
        res.set_redirect("/admin/");
    });
    for (const auto& page : kFiles) {
        // The entry is captured by value; its pointers refer to string literals, so the copy stays
        // valid after the loop.
        http.Get(page.route, [page](const httplib::Request&, httplib::Response& res) {
            Harden(res);
            auto text = ReadPage(page.file);
            if (!text) {
                HttpReply::Error(res, 500, "the console's pages are missing from resources/Admin");
                return;
            }
            res.set_content(*text, page.type);
        });
    }
    http.Post("/admin/api/login", [this](const httplib::Request& req, httplib::Response& res) {
        Harden(res);
        Login(req, res);
    });
    http.Post("/admin/api/logout", [this](const httplib::Request& req, httplib::Response& res) {
        Harden(res);
        Logout(req, res);
    });
    // Lets a page that still has its cookie get the CSRF token again, for example after a reload,
    // without a new login.
    http.Get("/admin/api/session", [this](const httplib::Request& req, httplib::Response& res) {
        Harden(res);
        auto s = Require(req, res, false);
        if (!s) return;
        HttpReply::Ok(res, {{"actor", s->actor}, {"csrf_token", s->csrf}, {"expires_ms", s->expiresMs}});
    });
    http.Get("/admin/api/payouts", [this](const httplib::Request& req, httplib::Response& res) {
        Harden(res);
        if (!Require(req, res, false)) return;
        HttpReply::Ok(res, {{"pending", ctx_.store.PendingPayouts(ctx_.clock.NowMs(), &ctx_.earnings)},
                            {"handled", ctx_.store.HandledPayouts(kHandledLimit)}});
    });
    http.Post("/admin/api/payouts/sent", [this](const httplib::Request& req, httplib::Response& res) {
        Harden(res);
        HandlePayout(req, res, true);
    });
    http.Post("/admin/api/payouts/refuse", [this](const httplib::Request& req, httplib::Response& res) {
        Harden(res);
        HandlePayout(req, res, false);
    });
    http.Get("/admin/api/players", [this](const httplib::Request& req, httplib::Response& res) {
        Harden(res);
        auto s = Require(req, res, false);
        if (!s) return;
        std::string q = req.get_param_value("q");
        while (!q.empty() && q.front() == ' ') q.erase(q.begin());
        while (!q.empty() && q.back() == ' ') q.pop_back();
        // Trimming comes first, so a query of spaces counts as empty and cannot become a search
        // that matches everybody.
        if (q.empty() || q.size() > kMaxQuery || HasControl(q)) {
            HttpReply::Error(res, 400, "q must be a uid or part of an e-mail address (1-254 characters)");
            return;
        }
        // Recorded before the lookup, so a search that finds nobody is in the audit as well.
        Audit(s->actor, "player_search", "", q, req);
        HttpReply::Ok(res, {{"players", ctx_.store.FindPlayers(q)}});
    });
    // The pattern limits the uid to 64 letters, digits, underscores and hyphens before it reaches
    // the store; other paths do not match this route.
    http.Get(R"(/admin/api/players/([A-Za-z0-9_-]{1,64}))", [this](const httplib::Request& req, httplib::Response& res) {
        Harden(res);
        auto s = Require(req, res, false);
        if (!s) return;
        const std::string uid = req.matches[1];
        auto details = ctx_.store.PlayerDetails(uid);
        if (!details) {
            HttpReply::Error(res, 404, "no such player");
            return;
        }
        // Written only once the player is found; a request answered with 404 leaves no view entry.
        Audit(s->actor, "player_view", uid, "", req);
        HttpReply::Ok(res, *details);
    });
    http.Get("/admin/api/today", [this](const httplib::Request& req, httplib::Response& res) {
        Harden(res);
        if (!Require(req, res, false)) return;
        const std::int64_t now = ctx_.clock.NowMs();
        auto figures = ctx_.store.DailyFigures(now, kFigureDays);
        if (!figures) {
            HttpReply::Error(res, 500, "cannot read the figures");
            return;
        }
        // This reference stays valid while keys are added below, because the default json object
        // is a std::map, whose insertions do not move existing elements.
        const auto& days = (*figures)["days"];
        // The last entry is taken as today, so the list has to run from oldest to newest. The
        // budget left stops at zero: with 5000 cents allowed and 6200 approved it is 0, not -1200.
        const std::int64_t approvedToday = days.empty() ? 0 : days.back().value("approved_cents", std::int64_t{0});
        (*figures)["today"] = days.empty() ? json::object() : days.back();
        (*figures)["daily_budget_cents"] = ctx_.settings.payouts.globalDailyCents;
        (*figures)["budget_left_cents"] = std::max<std::int64_t>(0, ctx_.settings.payouts.globalDailyCents - approvedToday);
        (*figures)["user_daily_cents"] = ctx_.settings.payouts.userDailyCents;
        HttpReply::Ok(res, *figures);
    });
    http.Get("/admin/api/audit", [this](const httplib::Request& req, httplib::Response& res) {
        Harden(res);
        if (!Require(req, res, false)) return;
        HttpReply::Ok(res, {{"audit", ctx_.store.Audit(kAuditLimit)}});
    });
}

// Checks in a fixed order: cookie, stored session, expiry, then CSRF token and content type when
// changesState is set. On none the answer is already written, so the caller must return without
// touching it.
std::optional<ConsoleRoutes::OperatorSession> ConsoleRoutes::Require(const httplib::Request& req,
                                                                     httplib::Response& res, bool changesState) {
    auto token = CookieValue(req, kCookie);
    if (!token || token->empty()) {
        HttpReply::Error(res, 401, "log in first");
        return std::nullopt;
    }
    const std::string digest = BearerAuth::Digest(*token);
    auto stored = ctx_.store.ConsoleSession(digest);
    if (!stored) {
        HttpReply::Error(res, 401, "log in first");
        return std::nullopt;
    }
    // A session ends at its expiry millisecond, not after it. The expired row is removed here,
    // when its cookie is next used.
    if (stored->second <= ctx_.clock.NowMs()) {
        ctx_.store.DropConsoleSession(digest);
        HttpReply::Error(res, 401, "the session has expired; log in again");
        return std::nullopt;
    }
    // The CSRF token is worked out from the cookie each time, so it stays the same for the whole
    // session and is equal in each server process.
    OperatorSession session{stored->first, CsrfOf(*token), stored->second};
    if (changesState) {
        if (!SameSecret(req.get_header_value(std::string(kCsrfHeader).c_str()), session.csrf)) {
            HttpReply::Error(res, 403, "missing or wrong CSRF token");
            return std::nullopt;
        }
        if (!IsJson(req)) {
            HttpReply::Error(res, 415, "the body must be application/json");
            return std::nullopt;
        }
    }
    return session;
}

// Uses a sliding window: once the failures inside it reach the allowed attempts, the peer waits
// until the oldest one drops out.
std::int64_t ConsoleRoutes::LockedForSeconds(const std::string& peer, std::int64_t nowMs) {
    // The product is taken in 64 bits; in a 32-bit int it would overflow above 35791 minutes.
    const std::int64_t windowMs = std::int64_t{ctx_.settings.console.lockoutMinutes} * 60000;
    const auto [count, oldest] = ctx_.store.LoginFailures(peer, nowMs - windowMs);
    if (count < ctx_.settings.console.loginAttempts) return 0;
    // Rounds up to whole seconds: 800000 ms left gives 800, and 800001 ms gives 801. The minimum
    // of 1 matters because the caller reads 0 as not locked.
    return std::max<std::int64_t>(1, (oldest + windowMs - nowMs + 999) / 1000);
}

// Adds the peer address and the current time to the entry. HandlePayout does not come through
// here; it passes the operator and address to the store along with the decision.
void ConsoleRoutes::Audit(const std::string& actor, const std::string& action, const std::string& target,
                          const std::string& detail, const httplib::Request& req) {
    ctx_.store.AddAudit({actor, action, target, detail, req.remote_addr, ctx_.clock.NowMs()});
}

// The lockout is checked before the body is read or the password verified, so a locked peer is
// refused even with the right password. Malformed requests are answered without counting as failed
// logins.
void ConsoleRoutes::Login(const httplib::Request& req, httplib::Response& res) {
    const std::int64_t now = ctx_.clock.NowMs();
    if (const auto wait = LockedForSeconds(req.remote_addr, now); wait > 0) {
        res.set_header("Retry-After", std::to_string(wait));
        // The operator field is empty because the name in the body has not been read yet.
        Audit("", "login_locked", "", "", req);
        HttpReply::Error(res, 429, "too many failed logins; try again later");
        return;
    }
    if (!IsJson(req)) {
        HttpReply::Error(res, 415, "the body must be application/json");
        return;
    }
    auto body = HttpReply::BodyObject(req, res);
    if (!body) return;
    const auto name = HttpReply::String(*body, "name");
    const auto password = HttpReply::String(*body, "password");
    // The length limit bounds what is passed to the password check.
    if (!name || !IsOperatorName(*name) || !password || password->empty() || password->size() > 1024) {
        HttpReply::Error(res, 400, "name (1-40 letters, digits, space . _ - @) and password are required");
        return;
    }
    // One password hash serves the whole console. The name is not looked up anywhere; it labels
    // the session and the audit entries.
    if (!OperatorPassword::Verify(ctx_.settings.console.passwordHash, *password)) {
        ctx_.store.AddLoginFailure(req.remote_addr, now);
        Audit(*name, "login_failed", "", "", req);
        HttpReply::Error(res, 401, "wrong name or password");
        return;
    }
    auto token = SecureRandom::Hex(32);
    const std::int64_t lifetimeMs = std::int64_t{ctx_.settings.console.sessionMinutes} * 60000;
    // The store gets the digest and the browser the token, so a stored row cannot be used as a
    // cookie. If either step fails, no cookie is set.
    if (!token || !ctx_.store.AddConsoleSession(BearerAuth::Digest(*token), *name, now + lifetimeMs, now)) {
        HttpReply::Error(res, 500, "cannot make a session");
        return;
    }
    // Cleared only after the session is stored, so a login ending in 500 keeps the earlier
    // failures counted.
    ctx_.store.ClearLoginFailures(req.remote_addr);
    OperatorSession session{*name, CsrfOf(*token), now + lifetimeMs};
    // Max-Age is in seconds and follows the stored expiry: 60 minutes is 3600000 ms and gives
    // 3600. HttpOnly hides the cookie from scripts, which is why the CSRF token travels in the
    // JSON answer.
    res.set_header("Set-Cookie", std::string(kCookie) + "=" + *token + "; Path=/admin/; Max-Age=" +
                                     std::to_string(lifetimeMs / 1000) + "; HttpOnly; SameSite=Strict");
    Audit(*name, "login", "", "", req);
    HttpReply::Ok(res, {{"actor", session.actor}, {"csrf_token", session.csrf}, {"expires_ms", session.expiresMs}});
}

void ConsoleRoutes::Logout(const httplib::Request& req, httplib::Response& res) {
    // Logout changes state, so it needs the CSRF token and a JSON content type, though its body is
    // not read.
    auto s = Require(req, res, true);
    if (!s) return;
    // Removing the stored session ends it even for a copy of the cookie kept elsewhere.
    if (auto token = CookieValue(req, kCookie)) ctx_.store.DropConsoleSession(BearerAuth::Digest(*token));
    // The name and path must equal those set at login, or the browser would keep the original
    // cookie.
    res.set_header("Set-Cookie", std::string(kCookie) + "=; Path=/admin/; Max-Age=0; HttpOnly; SameSite=Strict");
    Audit(s->actor, "logout", "", "", req);
    HttpReply::Ok(res);
}

// Shared by the sent and refuse routes; the flag alone decides which outcome is recorded and
// whether a reason is required.
void ConsoleRoutes::HandlePayout(const httplib::Request& req, httplib::Response& res, bool sent) {
    auto s = Require(req, res, true);
    if (!s) return;
    auto body = HttpReply::BodyObject(req, res);
    if (!body) return;
    const auto kind = HttpReply::String(*body, "kind");
    // This iterator points into body and is used again for the store call and the answer, so body
    // must not be modified in between.
    auto id = body->find("id");
    // The id must be a JSON integer: both "12" and 12.0 are refused.
    if (!kind || (*kind != "redeem" && *kind != "gift_card") || id == body->end() || !id->is_number_integer()) {
        HttpReply::Error(res, 400, "kind (redeem or gift_card) and an integer id are required");
        return;
    }
    std::string reason = HttpReply::String(*body, "reason").value_or("");
    while (!reason.empty() && reason.back() == ' ') reason.pop_back();
    // Trailing spaces are already gone, so a reason of blanks counts as missing. The
    // control-character check keeps it to one line.
    if (!sent && (reason.empty() || reason.size() > kMaxReason || HasControl(reason))) {
        HttpReply::Error(res, 400, "a refusal needs a reason (1-500 characters, one line)");
        return;
    }
    // A reason sent with a completed payout is dropped, which is why the check above can leave it
    // out.
    if (sent) reason.clear();
    // The store reports whether the payout was still open, so when two operators act on the same
    // one, the later gets 409 instead of a second decision.
    auto outcome = ctx_.store.HandlePayout(*kind, id->get<std::int64_t>(),
                                           sent ? PayoutDecision::Sent : PayoutDecision::Refused, reason, s->actor,
                                           req.remote_addr, ctx_.clock.NowMs());
    // No outcome means the store could not record the decision, which is kept apart from an
    // unknown or already handled payout.
    if (!outcome) {
        HttpReply::Error(res, 500, "cannot record that");
    } else if (*outcome == HandleOutcome::Unknown) {
        HttpReply::Error(res, 404, "no such payout");
    } else if (*outcome == HandleOutcome::AlreadyHandled) {
        HttpReply::Error(res, 409, "that payout was already handled");
    } else {
        HttpReply::Ok(res, {{"kind", *kind}, {"id", id->get<std::int64_t>()}, {"state", sent ? "sent" : "refused"}});
    }
}

}  // namespace devserver
