#pragma once
// Small helpers for the JSON answers and request bodies of the routes.
#include <httplib.h>
#include <nlohmann/json.hpp>

#include <optional>
#include <string>

namespace devserver {

class HttpReply {
public:
    // 200 with {"code": 0, "msg": "ok"} plus `data` when given.
    static void Ok(httplib::Response& res, const nlohmann::json& data = nullptr);
    // Any JSON object with the given status.
    static void Json(httplib::Response& res, int status, const nlohmann::json& body);
    // `status` with {"code": status, "msg": message}.
    static void Error(httplib::Response& res, int status, const std::string& message);
    // The body as a JSON object, or none after answering 400.
    static std::optional<nlohmann::json> BodyObject(const httplib::Request& req, httplib::Response& res);
    // A member as text: strings as they are, numbers in JSON form, anything else (or absent) empty.
    static std::string Text(const nlohmann::json& object, const char* name);
    // A member that must be a JSON string: its text, or none when it is absent or not a string.
    static std::optional<std::string> String(const nlohmann::json& object, const char* name);
    // True for a peer on the loopback interface.
    static bool IsLoopback(const std::string& address);
};

}  // namespace devserver
