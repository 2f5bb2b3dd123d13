/*
 * Spoils an answer in one of two ways, chosen by the rule's action. Status and malformed rules
 * send a complete HTTP response with an error or unusable content, while drop and truncate break
 * the connection before or during the body.
 */
#include "server/FaultResponder.h"

#include "server/ConnectionCloser.h"
#include "server/HttpReply.h"
#include "server/SaltedCipher.h"
#include "server/SecureRandom.h"

#include <algorithm>
#include <memory>

namespace devserver {
namespace {

std::string MalformedBody(const std::string& kind) {
    if (kind == "shape") return R"({"data":17,"meta":[1,2,3]})";
    if (kind == "base64") return R"({"data":"%%% this is not base64 %%%","meta":"***"})";
    if (kind == "cipher") {
        // A well-formed envelope under a passphrase nobody knows.
        auto other = SecureRandom::Hex(16).value_or("another-passphrase");
        // If encryption fails the field becomes an empty string, so the body is still valid JSON.
        auto data = SaltedCipher::Encrypt(other, R"({"user":{},"config":{}})").value_or("");
        auto meta = SaltedCipher::Encrypt(other, R"({"session_token":"none"})").value_or("");
        return nlohmann::json{{"data", data}, {"meta", meta}}.dump();
    }
    // A well-formed plain answer that carries nothing.
    if (kind == "empty") return R"({"code":0,"msg":"ok","data":{}})";
    // Serves "garbage" and any kind not tested above.
    return "this is not JSON {";
}

}  // namespace

void FaultResponder::Answer(const FaultRule& rule, const httplib::Request& req, httplib::Response& res) {
    switch (rule.action) {
        case FaultAction::Status:
            HttpReply::Error(res, rule.status, "injected fault");
            return;
        case FaultAction::Drop:
            ConnectionCloser::Close(req.local_port, req.remote_addr, req.remote_port);
            res.status = 500;  // never reaches the client: the socket is already shut down
            return;
        case FaultAction::Truncate: {
            // Shared with the provider below, which runs after this function has returned and
            // still needs the text.
            auto body = std::make_shared<std::string>(
                nlohmann::json{{"code", 0}, {"msg", "ok"}, {"data", {{"note", std::string(256, 'x')}}}}.dump());
            res.status = 200;
            res.set_content_provider(body->size(), "application/json",
                                     [body](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                                         // The length announced is the full 296 bytes, but only
                                         // the first 148 are written. Returning false then ends
                                         // the transfer, leaving the client short of what the
                                         // header promised.
                                         const std::size_t half = body->size() / 2;
                                         if (offset < half) sink.write(body->data() + offset, half - offset);
                                         return false;  // stop here: the connection closes mid-body
                                     });
            return;
        }
        case FaultAction::Malformed:
            res.status = 200;
            res.set_content(MalformedBody(rule.malformed), "application/json");
            return;
    }
}

}  // namespace devserver
