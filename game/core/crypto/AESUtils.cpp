/*
 * Encrypts and decrypts text with AES-CBC. The text-key overloads convert key and IV to bytes and
 * hand over to the byte overloads, which check sizes, run the cipher and add or strip the
 * byte-order mark. DecryptDataFromNet takes another route: it splits a salted message, derives key
 * and IV from the passphrase and salt, then uses DecryptToStr, which also trims trailing NULs. No
 * state is kept between calls.
 */
#include "game/core/crypto/AESUtils.h"

#include <algorithm>
#include <stdexcept>

namespace {

using engine::ByteView;
using engine::Bytes;
using engine::Crypto;

constexpr std::uint8_t kBom[] = {0xEF, 0xBB, 0xBF};
constexpr std::size_t kSaltedHeader = 8;  // "Salted__"
constexpr std::size_t kSaltSize = 8;
constexpr std::size_t kNetKeySize = 32;
constexpr std::size_t kNetIvSize = 16;

// Empty values are tested before sizes so that a missing key or IV gets its own message rather
// than a length error.
void CheckKeyAndIv(const Bytes& key, const Bytes& iv) {
    if (key.empty()) throw std::invalid_argument("key can not be null");
    if (iv.empty()) throw std::invalid_argument("iv can not be null");
    if (!Crypto::IsAesKeySize(key.size())) throw std::invalid_argument("key must be 16, 24 or 32 bytes long");
    if (iv.size() != Crypto::kAesBlockSize) throw std::invalid_argument("iv must be 16 bytes long");
}

Bytes KeyFromText(std::string_view keyStr) {
    ByteView bytes = Crypto::AsBytes(keyStr);
    return Bytes(bytes.begin(), bytes.end());
}

// The decoded length is not checked here; CheckKeyAndIv does that later. A 16-byte IV is 24 Base64
// characters with padding.
Bytes IvFromText(std::string_view ivStr) {
    auto iv = Crypto::Base64Decode(ivStr);
    if (!iv) throw CryptoError("IV text is not valid Base64");
    return std::move(*iv);
}

bool StartsWithBom(ByteView bytes) {
    // The size test must come first, because std::equal reads three bytes from the start of the
    // data.
    return bytes.size() >= sizeof(kBom) && std::equal(std::begin(kBom), std::end(kBom), bytes.begin());
}

// Decrypted bytes read as UTF-8 text, without the leading byte-order mark.
std::string PlainText(const Bytes& plain) {
    // Data without a mark is kept whole, and only one leading mark is dropped.
    const std::size_t skip = StartsWithBom(plain) ? sizeof(kBom) : 0;
    return std::string(reinterpret_cast<const char*>(plain.data()) + skip, plain.size() - skip);
}

Bytes DecryptOrThrow(ByteView cipher, const Bytes& key, const Bytes& iv) {
    auto plain = Crypto::AesCbcDecrypt(key, iv, cipher);
    if (!plain) throw CryptoError("ciphertext does not decrypt (wrong key or damaged data)");
    return std::move(*plain);
}

}  // namespace

std::string AESUtils::AESEncrtyptToStr(std::string_view plainText, std::string_view keyStr, std::string_view IVStr) {
    if (plainText.empty()) throw std::invalid_argument("plainText can not be null");
    if (keyStr.empty()) throw std::invalid_argument("keyStr can not be null");
    if (IVStr.empty()) throw std::invalid_argument("IVStr can not be null");
    return AESEncrtyptToStr(plainText, KeyFromText(keyStr), IvFromText(IVStr));
}

std::string AESUtils::AESEncrtyptToStr(std::string_view plainText, const Bytes& key, const Bytes& iv) {
    if (plainText.empty()) throw std::invalid_argument("plainText can not be null");
    CheckKeyAndIv(key, iv);
    Bytes plain;
    // The mark is encrypted along with the text: "abc" gives 3 + 3 = 6 bytes, padded to one
    // 16-byte block, which is 24 Base64 characters.
    plain.reserve(sizeof(kBom) + plainText.size());
    plain.insert(plain.end(), std::begin(kBom), std::end(kBom));
    ByteView text = Crypto::AsBytes(plainText);
    plain.insert(plain.end(), text.begin(), text.end());
    auto cipher = Crypto::AesCbcEncrypt(key, iv, plain);
    if (!cipher) throw CryptoError("encryption failed");
    return Crypto::Base64Encode(*cipher);
}

std::string AESUtils::AESDecryptToStr(std::string_view cipherText, std::string_view keyStr, std::string_view IVStr) {
    // Checked here as well as in the byte overload, so that empty ciphertext is reported before
    // any key or IV problem.
    if (cipherText.empty()) throw MissingArgumentError("cipherText");
    if (keyStr.empty()) throw std::invalid_argument("key can not be null");
    if (IVStr.empty()) throw std::invalid_argument("iv can not be null");
    return AESDecryptToStr(cipherText, KeyFromText(keyStr), IvFromText(IVStr));
}

std::string AESUtils::AESDecryptToStr(std::string_view cipherText, const Bytes& key, const Bytes& iv) {
    if (cipherText.empty()) throw MissingArgumentError("cipherText");
    CheckKeyAndIv(key, iv);
    auto cipher = Crypto::Base64Decode(cipherText);
    if (!cipher) throw CryptoError("ciphertext is not valid Base64");
    return PlainText(DecryptOrThrow(*cipher, key, iv));
}

DecryptionResultEntity AESUtils::DecryptToStr(const Bytes& cipherByte, const Bytes& key, const Bytes& iv) {
    CheckKeyAndIv(key, iv);
    DecryptionResultEntity result;
    result.ResultOfString = PlainText(DecryptOrThrow(cipherByte, key, iv));
    // Copied before the trimming below, so the byte array keeps the trailing NULs that the string
    // loses.
    result.ResultOfByteArray.assign(result.ResultOfString.begin(), result.ResultOfString.end());
    const auto end = result.ResultOfString.find_last_not_of('\0');
    // For "ok" followed by two NULs, end is 1 and erasing starts at 2. Text that is empty or all
    // NULs gives npos and ends up empty.
    result.ResultOfString.erase(end == std::string::npos ? 0 : end + 1);
    return result;
}

std::string AESUtils::DecryptDataFromNet(std::string_view inputBase64, std::string_view passphrase) {
    auto input = Crypto::Base64Decode(inputBase64);
    if (!input) throw CryptoError("encrypted answer is not valid Base64");
    // The minimum is 8 + 8 + 16 = 32 bytes, since padded CBC output has at least one block. This
    // check also keeps the subspan and iterator offsets below within the input.
    if (input->size() < kSaltedHeader + kSaltSize + Crypto::kAesBlockSize) {
        throw CryptoError("encrypted answer is too short");
    }
    const ByteView all(*input);
    const ByteView salt = all.subspan(kSaltedHeader, kSaltSize);
    Bytes key;
    Bytes iv;
    DeriveKeyAndIV(Crypto::AsBytes(passphrase), salt, 1, key, iv);
    // Ciphertext starts at byte 16, after header and salt.
    const Bytes cipher(all.begin() + kSaltedHeader + kSaltSize, all.end());
    return DecryptToStr(cipher, key, iv).ResultOfString;
}

// The 32 + 16 = 48 bytes needed take three 16-byte MD5 blocks. Key and iv are assigned only after
// success, so a throw for a bad count or failed derivation leaves the caller's values unchanged.
void AESUtils::DeriveKeyAndIV(ByteView data, ByteView salt, int count, Bytes& key, Bytes& iv) {
    if (count < 1) throw std::invalid_argument("count must be at least 1");
    auto derived = Crypto::BytesToKeyMd5(data, salt, count, kNetKeySize, kNetIvSize);
    if (!derived) throw CryptoError("key derivation failed");
    key = std::move(derived->first);
    iv = std::move(derived->second);
}
