#pragma once
// AES helpers shared by the save store and the login answer. Everything is AES-CBC with PKCS#7
// padding and a 16-byte IV; the key size (16, 24 or 32 bytes) follows the key given. Encrypted
// texts are UTF-8 with a leading byte-order mark; decryption drops that mark again.
//
// Missing arguments raise std::invalid_argument (MissingArgumentError for "cipherText");
// unreadable data (bad Base64, wrong key, damaged ciphertext) raises CryptoError.
#include "engine/platform/Crypto.h"
#include "game/core/crypto/CryptoError.h"
#include "game/core/crypto/DecryptionResultEntity.h"
#include "game/core/crypto/MissingArgumentError.h"

#include <string>
#include <string_view>

class AESUtils {
public:
    // Base64 ciphertext of `plainText`; the key is the UTF-8 bytes of `keyStr`, the IV the
    // Base64 decoding of `IVStr`.
    static std::string AESEncrtyptToStr(std::string_view plainText, std::string_view keyStr, std::string_view IVStr);
    // The same with the key and IV given as bytes.
    static std::string AESEncrtyptToStr(std::string_view plainText, const engine::Bytes& key, const engine::Bytes& iv);

    // Text of the Base64 ciphertext `cipherText`; key and IV as for encryption.
    static std::string AESDecryptToStr(std::string_view cipherText, std::string_view keyStr, std::string_view IVStr);
    // The same with the key and IV given as bytes.
    static std::string AESDecryptToStr(std::string_view cipherText, const engine::Bytes& key, const engine::Bytes& iv);

    // Decrypts raw ciphertext bytes.
    static DecryptionResultEntity DecryptToStr(const engine::Bytes& cipherByte, const engine::Bytes& key,
                                               const engine::Bytes& iv);

    // Text of an `openssl enc -aes-256-cbc -md md5 -salt -base64` message made with `passphrase`.
    static std::string DecryptDataFromNet(std::string_view inputBase64, std::string_view passphrase);

    // The MD5 key derivation of the openssl enc command: a 32-byte key and a 16-byte IV from
    // `data` and `salt` (empty for none), MD5 applied `count` times per block.
    static void DeriveKeyAndIV(engine::ByteView data, engine::ByteView salt, int count, engine::Bytes& key,
                               engine::Bytes& iv);
};
