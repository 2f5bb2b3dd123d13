/*
 * Builds a salted, passphrase-encrypted Base64 text from the engine's own Crypto primitives and
 * throws std::runtime_error when key derivation or encryption gives no result.
 */
#include "OpensslEnvelope.h"

#include "engine/platform/Crypto.h"

#include <random>
#include <stdexcept>

namespace testing_support {

std::string OpensslEncrypt(std::string_view plainText, std::string_view passphrase) {
    using engine::Crypto;
    // The fixed seed makes each thread's sequence of salts repeat from run to run, while
    // successive calls on one thread still draw new bytes.
    thread_local std::mt19937 random(12345);
    engine::Bytes salt(8);
    for (auto& b : salt) b = static_cast<std::uint8_t>(random());
    auto derived = Crypto::BytesToKeyMd5(Crypto::AsBytes(passphrase), salt, 1, 32, 16);
    if (!derived) throw std::runtime_error("key derivation failed");
    auto cipher = Crypto::AesCbcEncrypt(derived->first, derived->second, Crypto::AsBytes(plainText));
    if (!cipher) throw std::runtime_error("encryption failed");
    engine::Bytes message = {'S', 'a', 'l', 't', 'e', 'd', '_', '_'};
    message.insert(message.end(), salt.begin(), salt.end());
    message.insert(message.end(), cipher->begin(), cipher->end());
    return Crypto::Base64Encode(message);
}

}  // namespace testing_support
