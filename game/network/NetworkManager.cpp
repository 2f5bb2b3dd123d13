/*
 * POST and GET both go through Send, which takes a new tag, hands a request to the engine's HTTP
 * client and stores the client's id under that tag. The client later calls Complete, which runs at
 * most one of the two callbacks and then removes the tag. The server override lives outside the
 * manager, so it can be set before an instance exists. Nothing here locks, so sending, completion
 * and aborting belong on one thread.
 */
#include "game/network/NetworkManager.h"

#include "engine/core/ResetRegistry.h"
#include "engine/platform/HttpClient.h"
#include "game/core/Debugger.h"

#include <chrono>
#include <stdexcept>

namespace {

struct OverrideSlot {
    std::string value;
    bool resetRegistered = false;
};

// The slot is built on first use, so a call made before the manager exists, even during static
// initialisation, finds it ready.
OverrideSlot& Override() {
    static OverrideSlot slot;
    return slot;
}

}  // namespace

NetworkManager::NetworkManager() {
    // Before :: the lookup considers only types and namespaces, so this reaches the settings class
    // although a data member has the same name. Further down, the plain name means the member.
    auto config = NetworkConfig::Load();
    if (!config) throw std::runtime_error("the NetworkConfig settings are missing; no request can be made");
    NetworkConfig = *config;
    proSerDomain = NetworkConfig.ProServerDomain;
    devSerDomain = NetworkConfig.DevServerDomain;
    auto& client = engine::HttpClient::Instance();
    // These limits go to the client instance that Send also uses, so they must be set before the
    // first request. Both timeouts are whole seconds in the settings.
    client.SetMaxConnectionsPerHost(NetworkConfig.MaxConnectionPerServer);
    client.SetRequestTimeout(std::chrono::seconds(NetworkConfig.RequestTimeout));
    client.SetConnectTimeout(std::chrono::seconds(NetworkConfig.ConnectionTimeout));
    client.SetMaxResponseBytes(engine::HttpClient::kDefaultMaxResponseBytes);
}

void NetworkManager::SetServerOverride(const std::string& hostAndPort) {
    auto& slot = Override();
    slot.value = hostAndPort;
    // Tests start from the settings again after a process reset.
    if (!slot.resetRegistered) {
        slot.resetRegistered = true;
        engine::ResetRegistry::Add([] {
            Override().value.clear();
            // Clearing the flag lets the first override after a reset register again; while it is
            // set, repeated calls add no second callback.
            Override().resetRegistered = false;
        });
    }
}

const std::string& NetworkManager::ServerOverride() { return Override().value; }

// Worked out on each call, so a changed override or isDevDomain takes effect at once. Send does
// not add this host: the uri passed to it must already be complete.
std::string NetworkManager::SerDomain() const {
    if (!Override().value.empty()) return Override().value;
    return isDevDomain ? devSerDomain : proSerDomain;
}

// A send does not use the headers up: they go with each later request until replaced. Null leaves
// the present ones in place, while an empty map removes them.
void NetworkManager::ConfigHTTPHeader(const Headers* header) {
    if (header) httpHeaderDic = *header;
}

std::int64_t NetworkManager::PostRequest(const std::string& uri, const std::string& body, OnSuccess onSuccess,
                                         OnFail onFail) {
    return Send(true, uri, body, std::move(onSuccess), std::move(onFail));
}

std::int64_t NetworkManager::GetRequest(const std::string& uri, OnSuccess onSuccess, OnFail onFail) {
    return Send(false, uri, {}, std::move(onSuccess), std::move(onFail));
}

std::int64_t NetworkManager::Send(bool post, const std::string& uri, const std::string& body, OnSuccess onSuccess,
                                  OnFail onFail) {
    const std::int64_t tag = ++lastRequestId;
    engine::HttpRequest request;
    request.method = post ? engine::HttpMethod::Post : engine::HttpMethod::Get;
    request.url = uri;
    if (post) request.body = body;
    // The headers are copied now, so the next driver may replace them at once.
    if (httpHeaderDic) {
        for (const auto& header : *httpHeaderDic) request.headers.push_back(header);
    }
    auto& client = engine::HttpClient::Instance();
    if (auto old = httpRequestDic.find(tag); old != httpRequestDic.end()) {
        client.Abort(old->second);
        httpRequestDic.erase(old);
    }
    // The callback holds the tag and not the manager, so Complete can run after the manager is
    // gone. The id is stored once Send has returned, which relies on completions coming from a
    // later poll: an earlier one would find no entry to erase, and the tag would then stay in the
    // table.
    const auto id = client.Send(std::move(request),
                                [tag, onSuccess = std::move(onSuccess), onFail = std::move(onFail)](
                                    const engine::HttpResponse& response) { Complete(tag, response, onSuccess, onFail); });
    httpRequestDic[tag] = id;
    return tag;
}

void NetworkManager::Complete(std::int64_t tag, const engine::HttpResponse& response, const OnSuccess& onSuccess,
                              const OnFail& onFail) {
    // The tag leaves the table however the callbacks end.
    struct Unregister {
        std::int64_t tag;
        ~Unregister() {
            // Runs after the callback, so a callback that reads RequestTable() still finds its own
            // tag there unless AbortAll has emptied the table. Without a manager there is no table
            // to tidy.
            if (NetworkManager::HasInstance()) NetworkManager::Instance().httpRequestDic.erase(tag);
        }
    } unregister{tag};
    if (response.IsSuccess()) {
        if (onSuccess) onSuccess(response.body);
        return;
    }
    const NetworkError error = MapFailure(response);
    LogFailure(error);
    if (onFail) onFail(error);
}

// Complete calls this only for responses that IsSuccess() rejects. The status code is copied for
// each state; a state that matches no case would keep the Unknown default and an empty message.
NetworkError NetworkManager::MapFailure(const engine::HttpResponse& response) {
    NetworkError error;
    error.code = response.statusCode;
    switch (response.state) {
        case engine::HttpState::Finished:
            // The exchange itself went through, so the server's status text explains the failure:
            // a rejected 503 becomes Unknown with code 503 and that text.
            error.state = ErrorState::Unknown;
            error.message = response.statusMessage;
            break;
        case engine::HttpState::Error:
            error.state = ErrorState::Error;
            error.message = response.errorMessage;
            break;
        case engine::HttpState::Aborted:
            error.state = ErrorState::Aborted;
            error.message = "Request Aborted!";
            break;
        case engine::HttpState::ConnectionTimedOut:
            error.state = ErrorState::ConnectionTimedOut;
            error.message = "Connection Timed Out!";
            break;
        case engine::HttpState::TimedOut:
            error.state = ErrorState::TimedOut;
            error.message = "Processing the request Timed Out!";
            break;
    }
    return error;
}

void NetworkManager::LogFailure(const NetworkError& error) {
    Debugger::LogError(std::string("HandleFailRequest with error state : ") + ToString(error.state) +
                           "with error msg : " + error.message,
                       DebuggerType::Network);
}

// The table is emptied at once, while the Aborted completions arrive later; their erase then finds
// no tag and does nothing. The loop needs that delay, as an erase during it could invalidate its
// iterator.
void NetworkManager::AbortAll() {
    auto& client = engine::HttpClient::Instance();
    for (const auto& [tag, id] : httpRequestDic) client.Abort(id);
    httpRequestDic.clear();
}
