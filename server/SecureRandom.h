#pragma once
// Random values from OpenSSL's CSPRNG: session tokens, salts, generated ids and reward draws.
// Every function reports a failing generator as an empty optional.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace devserver {

class SecureRandom {
public:
    // `count` random bytes.
    static std::optional<std::vector<std::uint8_t>> Bytes(std::size_t count);
    // `byteCount` random bytes as lower-case hexadecimal (twice as many characters).
    static std::optional<std::string> Hex(std::size_t byteCount);
    // `length` characters drawn uniformly from `alphabet` (at most 256 characters).
    static std::optional<std::string> FromAlphabet(std::string_view alphabet, std::size_t length);
    // A uniform value in [0, 1) with 53 random bits.
    static std::optional<double> Unit();
};

}  // namespace devserver
