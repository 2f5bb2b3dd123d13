/*
 * Logs users in, tells the server time and reports a user's type. Login checks the client's facts,
 * has the store find or create the user, and returns two encrypted texts: the user with the remote
 * config, and the session token. The store receives just the token's digest, which BearerAuth
 * computes again from the header of later requests to find the user. UserType is such a request,
 * while Login and Timestamp need no token.
 */
#include "server/AuthRoutes.h"

#include "engine/core/Log.h"
#include "server/BearerAuth.h"
#include "server/HttpReply.h"
#include "server/SaltedCipher.h"
#include "server/SecureRandom.h"

#include <ctime>

namespace devserver {
namespace {

using nlohmann::json;

// "2024-05-01 12:00:00", UTC.
std::string TimeText(std::int64_t epochMs) {
    // Division drops the milliseconds: 1999 becomes second 1, "1970-01-01 00:00:01".
    std::time_t seconds = static_cast<std::time_t>(epochMs / 1000);
    std::tm tm{};
    gmtime_r(&seconds, &tm);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &tm);
    return text;
}

void Login(ServerContext& ctx, const httplib::Request& req, httplib::Response& res) {
    auto body = HttpReply::BodyObject(req, res);
    if (!body) return;
    LoginFacts facts;
    // An absent uid is fine, but one that is present must be a string, so null or a number is
    // refused here rather than read as text.
    if (body->contains("uid") && !(*body)["uid"].is_string()) {
        HttpReply::Error(res, 400, "uid must be a string");
        return;
    }
    facts.uid = HttpReply::Text(*body, "uid");
    facts.appPkg = HttpReply::Text(*body, "app_pkg");
    facts.appId = HttpReply::Text(*body, "app_id");
    facts.country = HttpReply::Text(*body, "country");
    facts.platform = HttpReply::Text(*body, "platform");
    facts.idfa = HttpReply::Text(*body, "idfa");
    facts.gaid = HttpReply::Text(*body, "gaid");
    facts.androidId = HttpReply::Text(*body, "android_id");
    if (facts.appId != ctx.settings.applicationId) {
        HttpReply::Error(res, 400, "unknown app_id");
        return;
    }
    // An empty uid skips the format check and reaches the store as a login without a claimed
    // identity.
    if (!facts.uid.empty() && !AuthRoutes::IsValidUid(facts.uid)) {
        HttpReply::Error(res, 400, "uid must be 1-64 characters of A-Z a-z 0-9 _ -");
        return;
    }
    auto token = SecureRandom::Hex(32);
    if (!token) {
        HttpReply::Error(res, 500, "no random source");
        return;
    }
    // The token must exist before this call because its digest is stored with the login. The plain
    // token is kept in this function until it goes into the encrypted meta.
    auto outcome = ctx.store.Login(facts, ctx.settings.defaultUserType, BearerAuth::Digest(*token), ctx.clock.NowMs());
    if (!outcome) {
        HttpReply::Error(res, 500, "the user store failed");
        return;
    }
    // Checked before any answer is built, so a refused device gets neither the user's data nor a
    // token.
    if (outcome->identityRefused) {
        engine::Log::Warning("devserver: refused a login of " + outcome->user.uid + " from another device");
        HttpReply::Error(res, 403, "this uid belongs to another device");
        return;
    }
    const json model{{"user", AuthRoutes::UserJson(outcome->user)}, {"config", ctx.settings.remoteConfig}};
    const json meta{{"session_token", *token}};
    auto data = SaltedCipher::Encrypt(ctx.settings.secretKey, model.dump());
    auto metaText = SaltedCipher::Encrypt(ctx.settings.secretKey, meta.dump());
    if (!data || !metaText) {
        HttpReply::Error(res, 500, "encryption failed");
        return;
    }
    engine::Log::Info("devserver: login of " + outcome->user.uid + (outcome->created ? " (new user)" : ""));
    HttpReply::Json(res, 200, {{"data", *data}, {"meta", *metaText}});
}

void Timestamp(ServerContext& ctx, const httplib::Request&, httplib::Response& res) {
    const std::int64_t ms = ctx.clock.NowMs();
    // Rounds down for negative times too, where plain division would round towards zero: -1 gives
    // -(1000 / 1000) = -1 and -1001 gives -(2000 / 1000) = -2.
    const std::int64_t seconds = ms >= 0 ? ms / 1000 : -((-ms + 999) / 1000);
    HttpReply::Ok(res, {{"timestamp", seconds}, {"timestamp_milli", ms}});
}

void UserType(ServerContext& ctx, const httplib::Request& req, httplib::Response& res) {
    const std::string claimed = req.get_param_value("uid");
    // A malformed uid is passed on as empty, which skips the owner comparison but still demands a
    // token. A caller without a session thus gets 401, and the 400 below is seen by logged-in
    // callers alone.
    auto uid = BearerAuth::Require(req, res, ctx.store, AuthRoutes::IsValidUid(claimed) ? claimed : std::string());
    if (!uid) return;
    // Leaving the parameter out is allowed and means the token's own user; "uid=" with no value is
    // refused.
    if (req.has_param("uid") && !AuthRoutes::IsValidUid(claimed)) {
        HttpReply::Error(res, 400, "uid must be 1-64 characters of A-Z a-z 0-9 _ -");
        return;
    }
    auto user = ctx.store.FindUser(*uid);
    if (!user) {
        HttpReply::Error(res, 500, "the user store failed");
        return;
    }
    HttpReply::Ok(res, {{"uid", user->uid}, {"utype", user->utype}});
}

}  // namespace

void AuthRoutes::Register(httplib::Server& server, ServerContext& context) {
    // Captured by the handlers, so the context has to stay alive as long as the server may call
    // them.
    ServerContext* ctx = &context;
    server.Post("/zr_auth/auth_user", [ctx](const httplib::Request& q, httplib::Response& r) { Login(*ctx, q, r); });
    server.Get("/zr_auth/timestamp", [ctx](const httplib::Request& q, httplib::Response& r) { Timestamp(*ctx, q, r); });
    server.Get("/zr_auth/utype", [ctx](const httplib::Request& q, httplib::Response& r) { UserType(*ctx, q, r); });
}

json AuthRoutes::UserJson(const UserRecord& user) {
    // Credits and credential are fixed values, not taken from the record; the two times are turned
    // into UTC text.
    return {{"in_app_credits", 0},          {"uid", user.uid},
            {"rid", user.rid},              {"credential", ""},
            {"app_pkg", user.appPkg},       {"app_id", user.appId},
            {"country", user.country},      {"platform", user.platform},
            {"create_time", TimeText(user.createdMs)}, {"update_time", TimeText(user.updatedMs)},
            {"utype", user.utype},          {"ref_code", user.refCode}};
}

bool AuthRoutes::IsValidUid(const std::string& uid) {
    if (uid.empty() || uid.size() > 64) return false;
    for (char c : uid) {
        // Explicit ranges keep the test independent of the locale and refuse every non-ASCII byte.
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
                        c == '-';
        if (!ok) return false;
    }
    return true;
}

}  // namespace devserver
