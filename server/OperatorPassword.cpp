#include "server/OperatorPassword.h"

#include "server/SecureRandom.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>

#include <cstdint>
#include <vector>

namespace devserver {
namespace {

constexpr std::string_view kScheme = "pbkdf2-sha256";
constexpr int kMaxIterations = 10000000;
constexpr std::size_t kHashBytes = 32;

struct Parsed {
    int iterations = 0;
    std::vector<unsigned char> salt;
    std::vector<unsigned char> hash;
};

std::string ToHex(const unsigned char* data, std::size_t size) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string out;
    for (std::size_t i = 0; i < size; ++i) {
        out.push_back(kDigits[data[i] >> 4]);
        out.push_back(kDigits[data[i] & 0x0f]);
    }
    return out;
}

std::optional<std::vector<unsigned char>> FromHex(std::string_view text) {
    if (text.empty() || text.size() % 2 != 0) return std::nullopt;
    auto nibble = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    };
    std::vector<unsigned char> out;
    for (std::size_t i = 0; i < text.size(); i += 2) {
        const int hi = nibble(text[i]), lo = nibble(text[i + 1]);
        if (hi < 0 || lo < 0) return std::nullopt;
        out.push_back(static_cast<unsigned char>(hi * 16 + lo));
    }
    return out;
}

std::optional<Parsed> Parse(std::string_view encoded) {
    std::vector<std::string_view> parts;
    std::size_t from = 0;
    while (true) {
        const auto at = encoded.find('$', from);
        parts.push_back(encoded.substr(from, at == std::string_view::npos ? std::string_view::npos : at - from));
        if (at == std::string_view::npos) break;
        from = at + 1;
    }
    if (parts.size() != 4 || parts[0] != kScheme || parts[1].empty() || parts[1].size() > 8) return std::nullopt;
    Parsed p;
    for (char c : parts[1]) {
        if (c < '0' || c > '9') return std::nullopt;
        p.iterations = p.iterations * 10 + (c - '0');
    }
    if (p.iterations < OperatorPassword::kMinIterations || p.iterations > kMaxIterations) return std::nullopt;
    auto salt = FromHex(parts[2]);
    auto hash = FromHex(parts[3]);
    if (!salt || salt->size() < 8 || !hash || hash->size() != kHashBytes) return std::nullopt;
    p.salt = std::move(*salt);
    p.hash = std::move(*hash);
    return p;
}

bool Derive(std::string_view password, const std::vector<unsigned char>& salt, int iterations,
            unsigned char (&out)[kHashBytes]) {
    return PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()), salt.data(),
                             static_cast<int>(salt.size()), iterations, EVP_sha256(), kHashBytes, out) == 1;
}

}  // namespace

std::optional<std::string> OperatorPassword::Hash(std::string_view password, int iterations) {
    if (iterations < kMinIterations || iterations > kMaxIterations) return std::nullopt;
    auto saltBytes = SecureRandom::Bytes(16);
    if (!saltBytes) return std::nullopt;
    std::vector<unsigned char> salt(saltBytes->begin(), saltBytes->end());
    unsigned char hash[kHashBytes];
    if (!Derive(password, salt, iterations, hash)) return std::nullopt;
    return std::string(kScheme) + "$" + std::to_string(iterations) + "$" + ToHex(salt.data(), salt.size()) + "$" +
           ToHex(hash, kHashBytes);
}

bool OperatorPassword::WellFormed(std::string_view encoded) { return Parse(encoded).has_value(); }

bool OperatorPassword::Verify(std::string_view encoded, std::string_view password) {
    auto parsed = Parse(encoded);
    if (!parsed) return false;
    unsigned char hash[kHashBytes];
    if (!Derive(password, parsed->salt, parsed->iterations, hash)) return false;
    return CRYPTO_memcmp(hash, parsed->hash.data(), kHashBytes) == 0;
}

}  // namespace devserver
