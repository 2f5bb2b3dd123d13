/*
 * Holds the part of the request driver that does not depend on its template types: headers,
 * address building and the hand-over to NetworkManager. Post and Get wrap the body text in a
 * RequestOutput for the caller and return the manager's tag.
 */
#include "game/network/ClientBaseRequest.h"

#include "engine/platform/HttpUrl.h"
#include "game/network/NetworkManager.h"
#include "game/persistence/LocalPrefsManager.h"

// When a token is asked for but none is stored, the Authorization header is left out instead of
// being sent with a bare "Bearer ".
void ClientRequestSupport::ConfigureHeaders(bool isAddToken, const std::string& sessionToken) {
    NetworkManager::Headers headers{{"Content-Type", "application/json"}};
    if (isAddToken && !sessionToken.empty()) headers["Authorization"] = "Bearer " + sessionToken;
    NetworkManager::Instance().ConfigHTTPHeader(&headers);
}

std::string ClientRequestSupport::StoredSessionToken() { return LocalPrefsManager::Instance().SessionToken(); }

std::string ClientRequestSupport::ApiDomain() { return NetworkManager::Instance().SerDomain(); }

std::string ClientRequestSupport::RequestPath(const std::string& domain, const std::string& route) {
    if (domain.rfind("http://", 0) == 0 || domain.rfind("https://", 0) == 0) return domain + route;
    const bool loopback = engine::HttpUrl::IsLoopbackHost(engine::HttpUrl::HostOfAuthority(domain));
    return (loopback ? "http://" : "https://") + domain + route;
}

std::int64_t ClientRequestSupport::Post(const std::string& url, const std::string& body,
                                        RequestSuccess<RequestOutput> onSuccess, RequestFail onFail) {
    return NetworkManager::Instance().PostRequest(
        url, body,
        [onSuccess = std::move(onSuccess)](const std::string& text) {
            // Without a listener the text is not copied into an output.
            if (!onSuccess) return;
            RequestOutput output;
            output.output = text;
            onSuccess(output);
        },
        [onFail = std::move(onFail)](const NetworkError& error) {
            if (onFail) onFail(error);
        });
}

std::int64_t ClientRequestSupport::Get(const std::string& url, RequestSuccess<RequestOutput> onSuccess,
                                       RequestFail onFail) {
    return NetworkManager::Instance().GetRequest(
        url,
        [onSuccess = std::move(onSuccess)](const std::string& text) {
            if (!onSuccess) return;
            RequestOutput output;
            output.output = text;
            onSuccess(output);
        },
        [onFail = std::move(onFail)](const NetworkError& error) {
            if (onFail) onFail(error);
        });
}
