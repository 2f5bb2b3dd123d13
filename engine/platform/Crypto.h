#pragma once
// Thin wrappers over libcrypto for the save store and the server answers: AES-CBC with PKCS#7,
// MD5, Base64 without line breaks (decoded here, strictly: libcrypto's decoder skips whitespace and
// counts padding as data), and the MD5 key derivation of the `openssl enc` command.
// Nothing here throws: failures come back as an empty optional. Safe on any thread (each
// thread keeps its own cipher and digest contexts).
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

using Bytes = std::vector<std::uint8_t>;
using ByteView = std::span<const std::uint8_t>;

class Crypto {
public:
    static constexpr std::size_t kAesBlockSize = 16;
    static constexpr std::size_t kMd5Size = 16;

    // The bytes of a text, without copying.
    static ByteView AsBytes(std::string_view text) {
        return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
    }

    // True for the AES key sizes (16, 24 or 32 bytes).
    static bool IsAesKeySize(std::size_t size) { return size == 16 || size == 24 || size == 32; }

    // AES-CBC encryption with PKCS#7 padding. None when the key or IV has the wrong size.
    static std::optional<Bytes> AesCbcEncrypt(ByteView key, ByteView iv, ByteView plain);
    // AES-CBC decryption. None when the key or IV has the wrong size, the ciphertext is not a
    // whole number of blocks, or the padding is wrong (a wrong key usually shows up here).
    static std::optional<Bytes> AesCbcDecrypt(ByteView key, ByteView iv, ByteView cipher);

    // MD5 digest of `data`.
    static std::array<std::uint8_t, kMd5Size> Md5(ByteView data);
    // MD5 digest as 32 lower-case hexadecimal digits.
    static std::string Md5Hex(ByteView data);

    // Standard Base64 with padding and no line breaks.
    static std::string Base64Encode(ByteView data);
    // Strict decoding: a whole number of 4-character groups from the standard alphabet, "=" only
    // as final padding, no whitespace, no stray bits. None for anything else.
    static std::optional<Bytes> Base64Decode(std::string_view text);

    // The MD5 key derivation of `openssl enc -md md5`: block 1 is MD5 applied `count` times to
    // data || salt, each further block MD5 applied `count` times to previous || data || salt,
    // until keySize + ivSize bytes exist. Any salt length (empty for none). None when count < 1.
    static std::optional<std::pair<Bytes, Bytes>> BytesToKeyMd5(ByteView data, ByteView salt, int count,
                                                                std::size_t keySize, std::size_t ivSize);
};

}  // namespace engine
