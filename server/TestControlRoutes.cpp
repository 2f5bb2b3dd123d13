/*
 * Serves the HTTP routes with which a test steers a running server: it sets fault rules, the
 * answer delay, the clock and a user's type, and reads back what the store holds. Register wraps
 * each handler in LoopbackOnly, which turns other peers away before the handler runs. The handlers
 * keep no state of their own and work on the shared ServerContext. Those that change the faults or
 * the delay answer with the state that results, so a caller sees the effect without a second
 * request.
 */
#include "server/TestControlRoutes.h"

#include "server/AuthRoutes.h"
#include "server/HttpReply.h"

#include <functional>

namespace devserver {
namespace {

using nlohmann::json;
using Handler = std::function<void(ServerContext&, const httplib::Request&, httplib::Response&)>;

// The returned closure owns the handler but only points at the context, so the context must
// outlive the server that holds the closure.
httplib::Server::Handler LoopbackOnly(ServerContext* ctx, Handler handler) {
    return [ctx, handler = std::move(handler)](const httplib::Request& req, httplib::Response& res) {
        if (!HttpReply::IsLoopback(req.remote_addr)) {
            HttpReply::Error(res, 403, "test control answers loopback peers only");
            return;
        }
        handler(*ctx, req, res);
    };
}

// Starting from json::array() makes an empty rule list read as [] in the answer; a default json
// value would read as null.
json FaultState(ServerContext& ctx) {
    json rules = json::array();
    for (const auto& r : ctx.faults.Rules()) rules.push_back(r.ToJson());
    return {{"delay_ms", ctx.faults.DelayMs()}, {"faults", rules}};
}

// Touches the faults and the clock only. What the store holds stays, including a type set through
// SetUserType, so a test that needs empty data needs another database.
void Reset(ServerContext& ctx, const httplib::Request&, httplib::Response& res) {
    ctx.faults.Clear();
    ctx.clock.UseRealTime();
    HttpReply::Ok(res, FaultState(ctx));
}

void Delay(ServerContext& ctx, const httplib::Request& req, httplib::Response& res) {
    auto body = HttpReply::BodyObject(req, res);
    if (!body) return;
    auto ms = body->find("ms");
    // The type is checked before the value is read, so 1.5 and "100" are refused and get() cannot
    // throw. The range is tested on 64 bits, before the narrowing to int below: 4294967296 gets a
    // 400 instead of wrapping to 0.
    if (ms == body->end() || !ms->is_number_integer() || ms->get<std::int64_t>() < 0 ||
        ms->get<std::int64_t>() > 600000) {
        HttpReply::Error(res, 400, "ms must be an integer 0..600000");
        return;
    }
    ctx.faults.SetDelayMs(ms->get<int>());
    HttpReply::Ok(res, FaultState(ctx));
}

void AddFault(ServerContext& ctx, const httplib::Request& req, httplib::Response& res) {
    auto body = HttpReply::BodyObject(req, res);
    if (!body) return;
    std::string error;
    auto rule = FaultRule::FromJson(*body, error);
    // The parser's own text becomes the 400 message, and the rules in force are left as they were.
    if (!rule) {
        HttpReply::Error(res, 400, error);
        return;
    }
    ctx.faults.AddRule(std::move(*rule));
    HttpReply::Ok(res, FaultState(ctx));
}

void ClearFaults(ServerContext& ctx, const httplib::Request&, httplib::Response& res) {
    ctx.faults.Clear();
    HttpReply::Ok(res, FaultState(ctx));
}

// Applies the first usable field and ignores the rest: epoch_ms, then offset_ms, then real. A body
// with both numbers freezes the clock and drops the offset, while an epoch_ms given as text is
// passed over and offset_ms is tried. The answer carries the clock's new reading.
void Clock(ServerContext& ctx, const httplib::Request& req, httplib::Response& res) {
    auto body = HttpReply::BodyObject(req, res);
    if (!body) return;
    if (auto at = body->find("epoch_ms"); at != body->end() && at->is_number_integer()) {
        ctx.clock.Freeze(at->get<std::int64_t>());
    } else if (auto off = body->find("offset_ms"); off != body->end() && off->is_number_integer()) {
        ctx.clock.SetOffset(off->get<std::int64_t>());
    } else if (body->value("real", false)) {
        ctx.clock.UseRealTime();
    } else {
        HttpReply::Error(res, 400, "give epoch_ms, offset_ms or real: true");
        return;
    }
    HttpReply::Ok(res, {{"now_ms", ctx.clock.NowMs()}});
}

void SetUserType(ServerContext& ctx, const httplib::Request& req, httplib::Response& res) {
    auto body = HttpReply::BodyObject(req, res);
    if (!body) return;
    const std::string uid = HttpReply::Text(*body, "uid");
    const std::string utype = HttpReply::Text(*body, "utype");
    // Checked before the store is touched, so a bad type gets 400 even when the uid is unknown
    // too.
    if (!DevServerSettings::IsUserType(utype)) {
        HttpReply::Error(res, 400, "utype must be a user-type string");
        return;
    }
    if (!ctx.store.SetUserType(uid, utype)) {
        HttpReply::Error(res, 404, "no such user");
        return;
    }
    HttpReply::Ok(res, {{"uid", uid}, {"utype", utype}});
}

void User(ServerContext& ctx, const httplib::Request& req, httplib::Response& res) {
    // The first capture group of the route pattern in Register: 1 to 64 letters, digits,
    // underscores or hyphens.
    auto user = ctx.store.FindUser(req.matches[1].str());
    if (!user) {
        HttpReply::Error(res, 404, "no such user");
        return;
    }
    json j = AuthRoutes::UserJson(*user);
    j["email"] = user->email;
    j["redemptions"] = ctx.store.RedemptionCount(user->uid);
    j["special_rewards"] = ctx.store.SpecialRewardCount(user->uid, 0);
    j["email_changes"] = ctx.store.EmailChanges(user->uid);
    j["ledger"] = ctx.store.Ledger(user->uid);
    auto inviter = ctx.store.InviterOf(user->uid);
    // Both branches must be json for the conditional to compile. The key is present for each user
    // found, null when there is no inviter.
    j["invited_by"] = inviter ? json(*inviter) : json(nullptr);
    HttpReply::Ok(res, j);
}

void Reports(ServerContext& ctx, const httplib::Request& req, httplib::Response& res) {
    json list = json::array();
    // httplib gives an empty string when the request has no kind parameter, and that is what the
    // store then receives.
    for (const auto& r : ctx.store.Reports(req.get_param_value("kind"))) {
        // Absent bucket and event ids are written as null, so each record has the same keys. The
        // stored body is parsed back so that it nests as JSON, with exceptions off: one body that
        // does not parse cannot abort the whole list.
        list.push_back({{"kind", r.kind},
                        {"uid", r.uid},
                        {"bucket_id", r.bucketId ? json(*r.bucketId) : json(nullptr)},
                        {"event_id", r.eventId ? json(*r.eventId) : json(nullptr)},
                        {"body", json::parse(r.body, nullptr, false)},
                        {"created_ms", r.createdMs}});
    }
    HttpReply::Ok(res, {{"reports", list}});
}

void GiftCards(ServerContext& ctx, const httplib::Request&, httplib::Response& res) {
    HttpReply::Ok(res, {{"gift_cards", ctx.store.GiftCardOutbox()}});
}

void AdImpressions(ServerContext& ctx, const httplib::Request&, httplib::Response& res) {
    HttpReply::Ok(res, {{"records", ctx.store.AdImpressions()}});
}

}  // namespace

// The handlers keep the address of the context, so it must stay alive and in place for as long as
// the server can answer.
void TestControlRoutes::Register(httplib::Server& server, ServerContext& context) {
    ServerContext* ctx = &context;
    server.Get("/__test/health", LoopbackOnly(ctx, [](ServerContext& c, const httplib::Request&, httplib::Response& r) {
                   HttpReply::Ok(r, FaultState(c));
               }));
    server.Post("/__test/reset", LoopbackOnly(ctx, Reset));
    server.Post("/__test/delay", LoopbackOnly(ctx, Delay));
    server.Get("/__test/faults", LoopbackOnly(ctx, [](ServerContext& c, const httplib::Request&, httplib::Response& r) {
                   HttpReply::Ok(r, FaultState(c));
               }));
    server.Post("/__test/faults", LoopbackOnly(ctx, AddFault));
    server.Delete("/__test/faults", LoopbackOnly(ctx, ClearFaults));
    server.Post("/__test/clock", LoopbackOnly(ctx, Clock));
    server.Post("/__test/user_type", LoopbackOnly(ctx, SetUserType));
    // The only route here with a capture; User reads the uid from it. A path whose last part has
    // other characters does not match and never reaches the store.
    server.Get(R"(/__test/users/([A-Za-z0-9_-]{1,64}))", LoopbackOnly(ctx, User));
    server.Get("/__test/reports", LoopbackOnly(ctx, Reports));
    server.Get("/__test/ad_impressions", LoopbackOnly(ctx, AdImpressions));
    server.Get("/__test/gift_cards", LoopbackOnly(ctx, GiftCards));
}

}  // namespace devserver
