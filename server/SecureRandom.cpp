/*
 * Draws bytes from OpenSSL and shapes them into hexadecimal, alphabet characters or a fraction;
 * the other functions all draw through Bytes and pass its failure on.
 */
#include "server/SecureRandom.h"

#include <openssl/err.h>
#include <openssl/rand.h>

#include <climits>

namespace devserver {

std::optional<std::vector<std::uint8_t>> SecureRandom::Bytes(std::size_t count) {
    std::vector<std::uint8_t> out(count);
    if (count == 0) return out;
    // RAND_bytes takes an int, so a larger count is refused before the cast. Clearing the error
    // queue keeps a failure here from showing up in a later OpenSSL call on this thread.
    if (count > static_cast<std::size_t>(INT_MAX) || RAND_bytes(out.data(), static_cast<int>(count)) != 1) {
        ERR_clear_error();
        return std::nullopt;
    }
    return out;
}

std::optional<std::string> SecureRandom::Hex(std::size_t byteCount) {
    static constexpr char kDigits[] = "0123456789abcdef";
    auto bytes = Bytes(byteCount);
    if (!bytes) return std::nullopt;
    std::string out;
    out.reserve(byteCount * 2);
    for (std::uint8_t b : *bytes) {
        out.push_back(kDigits[b >> 4]);
        out.push_back(kDigits[b & 0x0f]);
    }
    return out;
}

std::optional<std::string> SecureRandom::FromAlphabet(std::string_view alphabet, std::size_t length) {
    if (alphabet.empty() || alphabet.size() > 256) return std::nullopt;
    // Rejection sampling keeps every character equally likely.
    const unsigned limit = 256 - (256 % static_cast<unsigned>(alphabet.size()));
    std::string out;
    out.reserve(length);
    while (out.size() < length) {
        auto bytes = Bytes(length);
        if (!bytes) return std::nullopt;
        for (std::uint8_t b : *bytes) {
            // With 10 characters the limit is 250: bytes 250 to 255 are dropped, or the first six
            // characters would come up more often. The outer loop draws again until enough bytes
            // have passed.
            if (b >= limit || out.size() == length) continue;
            out.push_back(alphabet[b % alphabet.size()]);
        }
    }
    return out;
}

std::optional<double> SecureRandom::Unit() {
    auto bytes = Bytes(8);
    if (!bytes) return std::nullopt;
    std::uint64_t bits = 0;
    for (std::uint8_t b : *bytes) bits = (bits << 8) | b;
    // A double holds 53 significant bits, so the top 53 of 64 are kept; the largest value, 2^53 -
    // 1, still divides to less than 1.
    return static_cast<double>(bits >> 11) / 9007199254740992.0;  // 2^53
}

}  // namespace devserver
