#include "server/HttpReply.h"

namespace devserver {

void HttpReply::Ok(httplib::Response& res, const nlohmann::json& data) {
    nlohmann::json body{{"code", 0}, {"msg", "ok"}};
    if (!data.is_null()) body["data"] = data;
    Json(res, 200, body);
}

void HttpReply::Json(httplib::Response& res, int status, const nlohmann::json& body) {
    res.status = status;
    res.set_content(body.dump(), "application/json");
}

void HttpReply::Error(httplib::Response& res, int status, const std::string& message) {
    Json(res, status, {{"code", status}, {"msg", message}});
}

std::optional<nlohmann::json> HttpReply::BodyObject(const httplib::Request& req, httplib::Response& res) {
    // With exceptions off, bad JSON comes back as a discarded value, so it and valid JSON of
    // another kind, such as [1], end in the same 400.
    auto body = nlohmann::json::parse(req.body, nullptr, false);
    if (body.is_discarded() || !body.is_object()) {
        Error(res, 400, "the body must be a JSON object");
        return std::nullopt;
    }
    return body;
}

std::string HttpReply::Text(const nlohmann::json& object, const char* name) {
    auto it = object.find(name);
    if (it == object.end()) return {};
    if (it->is_string()) return it->get<std::string>();
    if (it->is_number()) return it->dump();
    return {};
}

std::optional<std::string> HttpReply::String(const nlohmann::json& object, const char* name) {
    auto it = object.find(name);
    if (it == object.end() || !it->is_string()) return std::nullopt;
    return it->get<std::string>();
}

bool HttpReply::IsLoopback(const std::string& address) {
    return address == "::1" || address.rfind("127.", 0) == 0 || address.rfind("::ffff:127.", 0) == 0;
}

}  // namespace devserver
