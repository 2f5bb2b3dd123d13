/*
 * Passes the text's bytes to the engine's MD5 and returns its hex digest.
 */
#include "game/core/crypto/MD5Utils.h"

#include "engine/platform/Crypto.h"

std::string MD5Utils::Md5Encript(std::string_view plainText) {
    return engine::Crypto::Md5Hex(engine::Crypto::AsBytes(plainText));
}
