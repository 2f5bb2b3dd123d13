#pragma once
// The request driver: turns an endpoint, a body and the output type into one exchange through
// NetworkManager. One driver is made per call and used once.
#include "game/network/Method.h"
#include "game/network/NetworkCallbacks.h"
#include "game/network/RequestAPI.h"
#include "game/network/RequestOutput.h"

#include <cstdint>
#include <string>

// The non-generic half of the driver.
class ClientRequestSupport {
public:
    // Content-Type JSON, plus the bearer token when asked for and not empty.
    static void ConfigureHeaders(bool isAddToken, const std::string& sessionToken);
    // The stored session token.
    static std::string StoredSessionToken();
    // The server host of the manager.
    static std::string ApiDomain();
    // "http://" for a loopback host, "https://" otherwise, then host and route; a host that names
    // its own scheme ("https://…") keeps it.
    static std::string RequestPath(const std::string& domain, const std::string& route);
    static std::int64_t Post(const std::string& url, const std::string& body, RequestSuccess<RequestOutput> onSuccess,
                             RequestFail onFail);
    static std::int64_t Get(const std::string& url, RequestSuccess<RequestOutput> onSuccess, RequestFail onFail);
};

template <typename TOperation, typename TInput, typename TOutput>
class ClientBaseRequest {
public:
    using API = ::RequestAPI<TOperation, TInput, TOutput>;

    // Sets the manager's headers: Content-Type, and the stored session token when `isAddToken`.
    void ConfigHttpHeader(bool isAddToken) {
        ClientRequestSupport::ConfigureHeaders(isAddToken, isAddToken ? ClientRequestSupport::StoredSessionToken() : "");
    }
    // The same with a token given by the caller.
    void KibanapHeader(bool isAddToken, const std::string& sessionToken) {
        ClientRequestSupport::ConfigureHeaders(isAddToken, sessionToken);
    }
    // Sends the request; `onSuccess` gets the raw answer, `onFail` the error. Returns the tag.
    std::int64_t Request(RequestSuccess<RequestOutput> onSuccess, RequestFail onFail) {
        if (RequestAPI.operation.Method() == ::Method::Post) {
            return ClientRequestSupport::Post(GetRequestPath(), RequestAPI.input.ToJson(), std::move(onSuccess),
                                              std::move(onFail));
        }
        return ClientRequestSupport::Get(GetRequestPath(), std::move(onSuccess), std::move(onFail));
    }
    std::string GetRequestPath() const { return ClientRequestSupport::RequestPath(ApiDomain(), RequestAPI.operation.Route()); }
    std::string ApiDomain() const { return ClientRequestSupport::ApiDomain(); }

    API RequestAPI;
};
