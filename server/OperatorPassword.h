#pragma once
// The console's operator password, kept only as a salted PBKDF2-HMAC-SHA256 hash:
// "pbkdf2-sha256$ITERATIONS$SALT_HEX$HASH_HEX".
#include <optional>
#include <string>
#include <string_view>

namespace devserver {

class OperatorPassword {
public:
    static constexpr int kDefaultIterations = 210000;
    static constexpr int kMinIterations = 1000;
    // The password the shipped settings' hash was made from: good for trying the console on
    // this machine, refused when the server listens anywhere else.
    static constexpr std::string_view kSample = "plateful-console-sample";

    // A new hash of `password` with a random salt; none when the generator fails.
    static std::optional<std::string> Hash(std::string_view password, int iterations = kDefaultIterations);
    // True when `encoded` has the form above with at least kMinIterations.
    static bool WellFormed(std::string_view encoded);
    // Compares in constant time; false for a malformed hash.
    static bool Verify(std::string_view encoded, std::string_view password);
    // True when `encoded` is a hash of the sample password.
    static bool IsSample(std::string_view encoded) { return Verify(encoded, kSample); }
};

}  // namespace devserver
