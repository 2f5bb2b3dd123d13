/*
 * Turns the Authorization header of a request into the uid of a session. Require extracts the
 * token, hashes it and asks the store for the hash's owner; RequireBody adds parsing of a JSON
 * body that must name the same user. On failure both have already written the error reply, so the
 * caller just returns.
 */
#include "server/BearerAuth.h"

#include "server/AuthRoutes.h"
#include "server/HttpReply.h"

#include <openssl/evp.h>

namespace devserver {

std::optional<std::string> BearerAuth::TokenOf(const httplib::Request& req) {
    if (!req.has_header("Authorization")) return std::nullopt;
    const std::string value = req.get_header_value("Authorization");
    constexpr std::string_view kScheme = "Bearer ";
    // The prefix is matched with exact case and one space, and the size test refuses a header that
    // holds the scheme alone.
    if (value.size() <= kScheme.size() || value.compare(0, kScheme.size(), kScheme) != 0) return std::nullopt;
    std::string token = value.substr(kScheme.size());
    while (!token.empty() && (token.back() == ' ' || token.back() == '\t')) token.pop_back();
    if (token.empty()) return std::nullopt;
    return token;
}

// Gives 64 lower-case hex digits of SHA-256, or an empty string if hashing fails.
std::string BearerAuth::Digest(std::string_view token) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int size = 0;
    std::string out;
    if (EVP_Digest(token.data(), token.size(), digest, &size, EVP_sha256(), nullptr) != 1) return out;
    static constexpr char kDigits[] = "0123456789abcdef";
    for (unsigned int i = 0; i < size; ++i) {
        // High half first: byte 0xaf becomes "af".
        out.push_back(kDigits[digest[i] >> 4]);
        out.push_back(kDigits[digest[i] & 0x0f]);
    }
    return out;
}

std::optional<std::string> BearerAuth::Require(const httplib::Request& req, httplib::Response& res,
                                               ServerStore& store, const std::string& claimedUid) {
    auto token = TokenOf(req);
    std::optional<std::string> uid;
    if (token) {
        const std::string digest = Digest(*token);
        // A failed hash is not looked up and ends as 401, like an unknown token.
        if (!digest.empty()) uid = store.UidForTokenHash(digest);
    }
    if (!uid) {
        res.set_header("WWW-Authenticate", "Bearer");
        HttpReply::Error(res, 401, "a valid session token is required");
        return std::nullopt;
    }
    // An empty claim means the caller has nothing to compare.
    if (!claimedUid.empty() && claimedUid != *uid) {
        HttpReply::Error(res, 403, "the session belongs to another user");
        return std::nullopt;
    }
    return uid;
}

std::optional<AuthorisedBody> BearerAuth::RequireBody(const httplib::Request& req, httplib::Response& res,
                                                      ServerStore& store) {
    // With exceptions off, bad JSON yields a discarded value instead of throwing.
    auto body = nlohmann::json::parse(req.body, nullptr, false);
    const bool isObject = !body.is_discarded() && body.is_object();
    // The body names its user as the login gave it: a uid string, nothing else.
    const auto claimed = isObject ? HttpReply::String(body, "uid") : std::nullopt;
    const bool uidFits = claimed && AuthRoutes::IsValidUid(*claimed);
    // The token is judged before the body's faults are reported, so 401 comes ahead of either 400.
    auto uid = Require(req, res, store, uidFits ? *claimed : std::string());
    if (!uid) return std::nullopt;
    if (!isObject) {
        HttpReply::Error(res, 400, "the body must be a JSON object");
        return std::nullopt;
    }
    if (!uidFits) {
        HttpReply::Error(res, 400, "uid must be a string of 1-64 characters of A-Z a-z 0-9 _ -");
        return std::nullopt;
    }
    return AuthorisedBody{std::move(*uid), std::move(body)};
}

}  // namespace devserver
