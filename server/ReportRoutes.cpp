/*
 * Takes in client reports over POST and writes them to the store. Each route's lambda calls one
 * handler, which checks the request, answers 400 when a number or the record array is unusable,
 * and otherwise passes the data on. Activity, funnel and key events go through Store with the raw
 * body text; the ad batch goes to ctx.store directly.
 */
#include "server/ReportRoutes.h"

#include "server/BearerAuth.h"
#include "server/HttpReply.h"

#include <charconv>

namespace devserver {
namespace {

// Reads one capture group of the route pattern as a number; group 0 is the whole path, so callers
// start at 1. The \d+ patterns admit digits of any length, so a value beyond 64 bits is refused
// here.
std::optional<std::int64_t> PathNumber(const httplib::Request& req, std::size_t index) {
    if (req.matches.size() <= index) return std::nullopt;
    const std::string text = req.matches[static_cast<int>(index)].str();
    std::int64_t value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character that is no digit, so without the end check "12a"
    // would pass as 12.
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// Stamps the report with the server clock, so the 0 the handlers put in createdMs never reaches
// the store.
void Store(ServerContext& ctx, httplib::Response& res, StoredReport report) {
    report.createdMs = ctx.clock.NowMs();
    if (!ctx.store.AddReport(report)) {
        HttpReply::Error(res, 500, "the report store failed");
        return;
    }
    HttpReply::Ok(res);
}

void Active(ServerContext& ctx, const httplib::Request& req, httplib::Response& res) {
    auto authorised = BearerAuth::RequireBody(req, res, ctx.store);
    if (!authorised) return;
    Store(ctx, res, {"active", authorised->uid, std::nullopt, std::nullopt, req.body, 0});
}

void Funnel(ServerContext& ctx, const httplib::Request& req, httplib::Response& res) {
    auto body = HttpReply::BodyObject(req, res);
    if (!body) return;
    auto bucket = PathNumber(req, 1);
    auto event = PathNumber(req, 2);
    if (!bucket || !event) {
        HttpReply::Error(res, 400, "bucket and event must be numbers");
        return;
    }
    Store(ctx, res, {"funnel", HttpReply::Text(*body, "uid"), bucket, event, req.body, 0});
}

void KeyEvent(ServerContext& ctx, const httplib::Request& req, httplib::Response& res) {
    auto body = HttpReply::BodyObject(req, res);
    if (!body) return;
    auto event = PathNumber(req, 1);
    if (!event) {
        HttpReply::Error(res, 400, "event must be a number");
        return;
    }
    Store(ctx, res, {"key", HttpReply::Text(*body, "uid"), std::nullopt, event, req.body, 0});
}

void AdImpressions(ServerContext& ctx, const httplib::Request& req, httplib::Response& res) {
    auto body = HttpReply::BodyObject(req, res);
    if (!body) return;
    auto record = body->find("record");
    if (record == body->end() || !record->is_array()) {
        HttpReply::Error(res, 400, "record must be an array of events");
        return;
    }
    // The whole batch is checked before the store is called, so one bad element refuses it and
    // nothing is written.
    std::vector<nlohmann::json> events;
    for (const auto& e : *record) {
        if (!e.is_object()) {
            HttpReply::Error(res, 400, "record must be an array of events");
            return;
        }
        events.push_back(e);
    }
    if (!ctx.store.AddAdImpressions(events, ctx.clock.NowMs())) {
        HttpReply::Error(res, 500, "the report store failed");
        return;
    }
    HttpReply::Ok(res, {{"accepted", events.size()}});
}

}  // namespace

// The lambdas keep a pointer to the context, so it must outlive the server's handlers.
void ReportRoutes::Register(httplib::Server& server, ServerContext& context) {
    ServerContext* ctx = &context;
    server.Post("/zr_report/activities/user_active",
                [ctx](const httplib::Request& q, httplib::Response& r) { Active(*ctx, q, r); });
    // A pattern must match the whole path: .../user_key_events/3/7 comes here as bucket 3 and
    // event 7, while .../user_key_events/7 goes to KeyEvent.
    server.Post(R"(/zr_report/activities/user_key_events/(\d+)/(\d+))",
                [ctx](const httplib::Request& q, httplib::Response& r) { Funnel(*ctx, q, r); });
    server.Post(R"(/zr_report/activities/user_key_events/(\d+))",
                [ctx](const httplib::Request& q, httplib::Response& r) { KeyEvent(*ctx, q, r); });
    server.Post("/zr_report/ads_imp/max",
                [ctx](const httplib::Request& q, httplib::Response& r) { AdImpressions(*ctx, q, r); });
}

}  // namespace devserver
