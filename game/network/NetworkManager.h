#pragma once
// The process-wide gateway to the game's server: the HTTP client settings, the headers for the
// next request and the table of requests in flight, each under its tag. Completions arrive on
// the main thread from the engine's per-frame poll. This layer never retries and never decrypts.
#include "game/config/NetworkConfig.h"
#include "game/core/Singleton.h"
#include "game/network/NetworkCallbacks.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>

namespace engine {
struct HttpResponse;
}

class NetworkManager : public Singleton<NetworkManager> {
public:
    using Headers = std::map<std::string, std::string>;

    // Loads "NetworkConfig" and sets the HTTP client's limits; throws std::runtime_error when the
    // settings object is missing (no request can be made without it).
    NetworkManager();

    // The server host (and port) used instead of the configured ones, as given by --server
    // HOST:PORT; empty to use the settings again. May be called before the manager exists.
    static void SetServerOverride(const std::string& hostAndPort);
    static const std::string& ServerOverride();

    // The host part of every URL: the override when set, else the development host when
    // isDevDomain, else the production host.
    std::string SerDomain() const;
    // Replaces the headers of the next request; ignored when null.
    void ConfigHTTPHeader(const Headers* header);
    // Sends a POST with the UTF-8 bytes of `body` (or a GET) and returns the request's tag.
    std::int64_t PostRequest(const std::string& uri, const std::string& body, OnSuccess onSuccess, OnFail onFail);
    std::int64_t GetRequest(const std::string& uri, OnSuccess onSuccess, OnFail onFail);
    // Aborts every request in flight and empties the table (their failures arrive as Aborted).
    void AbortAll();

    // Requests in flight, by tag.
    const std::map<std::int64_t, std::uint64_t>& RequestTable() const { return httpRequestDic; }
    const std::optional<Headers>& CurrentHeaders() const { return httpHeaderDic; }
    const ::NetworkConfig& Config() const { return NetworkConfig; }

    // The error a finished exchange maps to (state, status code, the fixed messages).
    static NetworkError MapFailure(const engine::HttpResponse& response);
    // The failure line of the log: state and message only.
    static void LogFailure(const NetworkError& error);

    bool isDevDomain = false;

private:
    std::int64_t Send(bool post, const std::string& uri, const std::string& body, OnSuccess onSuccess, OnFail onFail);
    static void Complete(std::int64_t tag, const engine::HttpResponse& response, const OnSuccess& onSuccess,
                         const OnFail& onFail);

    std::map<std::int64_t, std::uint64_t> httpRequestDic;
    std::optional<Headers> httpHeaderDic;
    std::int64_t lastRequestId = 0;
    ::NetworkConfig NetworkConfig;
    std::string proSerDomain;
    std::string devSerDomain;
};
