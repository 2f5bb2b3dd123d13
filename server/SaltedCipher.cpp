/*
 * Turns a passphrase and a text into a Base64 envelope and back. Encrypt draws a salt and leaves
 * the rest to EncryptWithSalt; Decrypt takes the salt out of the envelope and derives key and IV
 * from it again. The header layout and the derivation arguments must therefore stay equal on both
 * sides.
 */
#include "server/SaltedCipher.h"

#include "engine/platform/Crypto.h"
#include "server/SecureRandom.h"

#include <algorithm>

namespace devserver {
namespace {

constexpr std::string_view kMagic = "Salted__";
// Key and IV together take 48 bytes, which the derivation fills with three 16-byte MD5 digests.
constexpr std::size_t kKeySize = 32;
constexpr std::size_t kIvSize = 16;

}  // namespace

std::optional<std::string> SaltedCipher::Encrypt(std::string_view passphrase, std::string_view plain) {
    auto salt = SecureRandom::Bytes(kSaltSize);
    if (!salt) return std::nullopt;
    return EncryptWithSalt(passphrase, *salt, plain);
}

std::optional<std::string> SaltedCipher::EncryptWithSalt(std::string_view passphrase,
                                                         std::span<const std::uint8_t> salt,
                                                         std::string_view plain) {
    using engine::Crypto;
    // A salt of another length would shift the ciphertext, because Decrypt expects it right after
    // 8 + 8 = 16 header bytes.
    if (salt.size() != kSaltSize) return std::nullopt;
    auto keyIv = Crypto::BytesToKeyMd5(Crypto::AsBytes(passphrase), salt, 1, kKeySize, kIvSize);
    if (!keyIv) return std::nullopt;
    auto cipher = Crypto::AesCbcEncrypt(keyIv->first, keyIv->second, Crypto::AsBytes(plain));
    if (!cipher) return std::nullopt;
    engine::Bytes out;
    out.reserve(kMagic.size() + salt.size() + cipher->size());
    out.insert(out.end(), kMagic.begin(), kMagic.end());
    out.insert(out.end(), salt.begin(), salt.end());
    out.insert(out.end(), cipher->begin(), cipher->end());
    return Crypto::Base64Encode(out);
}

std::optional<std::string> SaltedCipher::Decrypt(std::string_view passphrase, std::string_view base64) {
    using engine::Crypto;
    auto bytes = Crypto::Base64Decode(base64);
    const std::size_t header = kMagic.size() + kSaltSize;
    // The length test has to come before the comparison, which would otherwise read past the end
    // of a short input.
    if (!bytes || bytes->size() < header ||
        !std::equal(kMagic.begin(), kMagic.end(), bytes->begin())) {
        return std::nullopt;
    }
    const engine::ByteView all(*bytes);
    auto keyIv = Crypto::BytesToKeyMd5(Crypto::AsBytes(passphrase), all.subspan(kMagic.size(), kSaltSize), 1,
                                       kKeySize, kIvSize);
    if (!keyIv) return std::nullopt;
    auto plain = Crypto::AesCbcDecrypt(keyIv->first, keyIv->second, all.subspan(header));
    if (!plain) return std::nullopt;
    return std::string(plain->begin(), plain->end());
}

}  // namespace devserver
