#pragma once
// The passphrase encryption of the login answer, byte for byte what
// `openssl enc -aes-256-cbc -md md5 -salt -base64 -A -pass pass:P` writes: "Salted__", an
// 8-byte salt, then AES-256-CBC with key and IV from the MD5 key derivation (one round) of
// passphrase and salt, all in one line of Base64.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace devserver {

class SaltedCipher {
public:
    static constexpr std::size_t kSaltSize = 8;

    // Encrypts with a fresh random salt. None when the random source or the cipher fails.
    static std::optional<std::string> Encrypt(std::string_view passphrase, std::string_view plain);
    // Encrypts with the given 8-byte salt (tests compare against the openssl command).
    static std::optional<std::string> EncryptWithSalt(std::string_view passphrase,
                                                      std::span<const std::uint8_t> salt,
                                                      std::string_view plain);
    // The reverse: none for bad Base64, a missing header, or a wrong passphrase.
    static std::optional<std::string> Decrypt(std::string_view passphrase, std::string_view base64);
};

}  // namespace devserver
