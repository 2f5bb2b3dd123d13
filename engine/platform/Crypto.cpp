/*
 * Runs AES-CBC and MD5 on libcrypto contexts that each thread keeps and re-initialises for every
 * message, and does Base64 beside them. Encryption and decryption both go through RunCipher, which
 * checks sizes, keys the context with InitCipher and trims the output. Md5, Md5Hex and
 * BytesToKeyMd5 all end in DigestMd5, which hashes a list of parts as one message. DigestMd5
 * leaves OpenSSL's error queue as it is, so its callers clear it on failure. Base64 is encoded by
 * libcrypto but decoded through a table built at compile time.
 */
#include "engine/platform/Crypto.h"

#include <openssl/err.h>
#include <openssl/evp.h>

#include <climits>
#include <initializer_list>
#include <memory>
#include <utility>

namespace engine {
namespace {

// Fetched once: an explicit fetch spares the provider lookup that every init would otherwise do.
const EVP_CIPHER* AesCbc(std::size_t keySize) {
    // The first call fills all three statics, whatever key size it asks for, and the fetched
    // objects are kept for the life of the process. Each size then always yields the same pointer,
    // which InitCipher relies on when it compares ciphers.
    static const EVP_CIPHER* aes128 = [] {
        const EVP_CIPHER* c = EVP_CIPHER_fetch(nullptr, "AES-128-CBC", nullptr);
        return c ? c : EVP_aes_128_cbc();
    }();
    static const EVP_CIPHER* aes192 = [] {
        const EVP_CIPHER* c = EVP_CIPHER_fetch(nullptr, "AES-192-CBC", nullptr);
        return c ? c : EVP_aes_192_cbc();
    }();
    static const EVP_CIPHER* aes256 = [] {
        const EVP_CIPHER* c = EVP_CIPHER_fetch(nullptr, "AES-256-CBC", nullptr);
        return c ? c : EVP_aes_256_cbc();
    }();
    switch (keySize) {
        case 16: return aes128;
        case 24: return aes192;
        case 32: return aes256;
        default: return nullptr;
    }
}

// Falls back to the built-in MD5 object when the fetch finds no provider that offers MD5.
const EVP_MD* Md5Digest() {
    static const EVP_MD* md = [] {
        const EVP_MD* m = EVP_MD_fetch(nullptr, "MD5", nullptr);
        return m ? m : EVP_md5();
    }();
    return md;
}

// OpenSSL contexts must go back through their own free functions; these deleters do that when a
// thread ends and its thread_local pointers are destroyed.
struct CipherCtxFree {
    void operator()(EVP_CIPHER_CTX* ctx) const { EVP_CIPHER_CTX_free(ctx); }
};
struct MdCtxFree {
    void operator()(EVP_MD_CTX* ctx) const { EVP_MD_CTX_free(ctx); }
};

// One cipher context per thread, re-keyed for every call; reusing it avoids an allocation and
// a provider context per message.
EVP_CIPHER_CTX* CipherContext() {
    thread_local std::unique_ptr<EVP_CIPHER_CTX, CipherCtxFree> ctx(EVP_CIPHER_CTX_new());
    return ctx.get();
}

EVP_MD_CTX* DigestContext() {
    thread_local std::unique_ptr<EVP_MD_CTX, MdCtxFree> ctx(EVP_MD_CTX_new());
    return ctx.get();
}

// Keys the shared context for one message. Passing no cipher when it already holds the right one
// keeps OpenSSL from rebuilding its provider context.
bool InitCipher(EVP_CIPHER_CTX* ctx, std::size_t keySize, ByteView key, ByteView iv, int encrypt) {
    const EVP_CIPHER* cipher = AesCbc(keySize);
    if (!ctx || !cipher) return false;
    // A new context holds no cipher, so the first call on a thread passes one. Later calls with
    // the same key size pass null and change only key, IV and direction.
    const EVP_CIPHER* current = EVP_CIPHER_CTX_get0_cipher(ctx);
    const EVP_CIPHER* pass = current == cipher ? nullptr : cipher;
    if (EVP_CipherInit_ex2(ctx, pass, key.data(), iv.data(), encrypt, nullptr) != 1) return false;
    return EVP_CIPHER_CTX_set_padding(ctx, 1) == 1;
}

// Failures leave entries in the thread's OpenSSL error queue; TLS code on the same thread reads
// that queue, so it must not see ours.
template <typename T>
std::optional<T> Fail() {
    ERR_clear_error();
    return std::nullopt;
}

// The shared path of both directions: `encrypt` is 1 to encrypt and 0 to decrypt. The key and IV
// sizes are checked first because OpenSSL reads both through bare pointers and is never told their
// lengths.
std::optional<Bytes> RunCipher(ByteView key, ByteView iv, ByteView input, int encrypt) {
    if (!Crypto::IsAesKeySize(key.size()) || iv.size() != Crypto::kAesBlockSize) return std::nullopt;
    // OpenSSL counts in int, so the input and the padded output must both fit in one.
    if (input.size() > static_cast<std::size_t>(INT_MAX) - 2 * Crypto::kAesBlockSize) return std::nullopt;
    EVP_CIPHER_CTX* ctx = CipherContext();
    if (!InitCipher(ctx, key.size(), key, iv, encrypt)) return Fail<Bytes>();
    // One spare block is enough room. Encrypting 20 bytes writes 16 in the update and 16 in the
    // final step, 32 of the 36 available; encrypting 16 bytes also gives 32, because a full block
    // of padding is added.
    Bytes out(input.size() + Crypto::kAesBlockSize);
    int written = 0;
    if (EVP_CipherUpdate(ctx, out.data(), &written, input.data(), static_cast<int>(input.size())) != 1) {
        return Fail<Bytes>();
    }
    int tail = 0;
    // When decrypting, the padding is checked here, so the bytes the update already wrote count
    // for nothing until this succeeds.
    if (EVP_CipherFinal_ex(ctx, out.data() + written, &tail) != 1) return Fail<Bytes>();
    out.resize(static_cast<std::size_t>(written) + static_cast<std::size_t>(tail));
    return out;
}

// Hashes the parts in order as if joined, and writes kMd5Size bytes to `out`. `out` may overlap a
// part, since every part is consumed before the final step writes; BytesToKeyMd5 rehashes its
// block in place this way.
bool DigestMd5(std::initializer_list<ByteView> parts, std::uint8_t* out) {
    EVP_MD_CTX* ctx = DigestContext();
    if (!ctx || EVP_DigestInit_ex2(ctx, Md5Digest(), nullptr) != 1) return false;
    for (ByteView part : parts) {
        // Empty parts are skipped, so an empty view's null pointer never reaches OpenSSL.
        if (!part.empty() && EVP_DigestUpdate(ctx, part.data(), part.size()) != 1) return false;
    }
    unsigned int size = 0;
    return EVP_DigestFinal_ex(ctx, out, &size) == 1 && size == Crypto::kMd5Size;
}

// Value of each Base64 character, or -1.
constexpr std::array<std::int8_t, 256> kBase64Values = [] {
    std::array<std::int8_t, 256> table{};
    // Unknown characters need -1 because 0 is the value of 'A'. '=' stays -1 too, which makes the
    // decoder reject it outside the final padding.
    table.fill(-1);
    constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    for (int i = 0; i < 64; ++i) table[static_cast<unsigned char>(kAlphabet[i])] = static_cast<std::int8_t>(i);
    return table;
}();

// The cast keeps characters above 127 from becoming negative indexes where char is signed.
int Base64Value(char c) { return kBase64Values[static_cast<unsigned char>(c)]; }

}  // namespace

std::optional<Bytes> Crypto::AesCbcEncrypt(ByteView key, ByteView iv, ByteView plain) {
    return RunCipher(key, iv, plain, 1);
}

std::optional<Bytes> Crypto::AesCbcDecrypt(ByteView key, ByteView iv, ByteView cipher) {
    // Padding always adds at least one byte, so even an empty text encrypts to a whole block and
    // an empty ciphertext cannot be valid.
    if (cipher.empty() || cipher.size() % kAesBlockSize != 0) return std::nullopt;
    return RunCipher(key, iv, cipher, 0);
}

std::array<std::uint8_t, Crypto::kMd5Size> Crypto::Md5(ByteView data) {
    std::array<std::uint8_t, kMd5Size> digest{};
    // The return type has no room for an error, so a failed digest comes back as sixteen zero
    // bytes.
    if (!DigestMd5({data}, digest.data())) {
        ERR_clear_error();
        digest.fill(0);
    }
    return digest;
}

std::string Crypto::Md5Hex(ByteView data) {
    static constexpr char kHex[] = "0123456789abcdef";
    const auto digest = Md5(data);
    std::string hex(2 * kMd5Size, '0');
    for (std::size_t i = 0; i < kMd5Size; ++i) {
        hex[2 * i] = kHex[digest[i] >> 4];
        hex[2 * i + 1] = kHex[digest[i] & 0x0f];
    }
    return hex;
}

std::string Crypto::Base64Encode(ByteView data) {
    if (data.empty()) return {};
    // Keeps the encoded length and its terminator within int, the type EVP_EncodeBlock returns.
    // Larger input gives an empty string, the same result as empty input.
    if (data.size() > static_cast<std::size_t>(INT_MAX) / 4 * 3 - 3) return {};
    // The extra byte holds the NUL that EVP_EncodeBlock appends. Five bytes need 4 * 2 + 1 = 9,
    // and the resize below cuts that to 8.
    std::string out(4 * ((data.size() + 2) / 3) + 1, '\0');
    const int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()), data.data(),
                                  static_cast<int>(data.size()));
    out.resize(n > 0 ? static_cast<std::size_t>(n) : 0);
    return out;
}

std::optional<Bytes> Crypto::Base64Decode(std::string_view text) {
    if (text.empty()) return Bytes{};
    if (text.size() % 4 != 0) return std::nullopt;
    std::size_t padding = 0;
    // The length is at least 4 here, so looking one character further back stays inside the text.
    if (text.back() == '=') padding = text[text.size() - 2] == '=' ? 2 : 1;
    Bytes out(text.size() / 4 * 3);
    std::uint8_t* o = out.data();
    // Whole groups first; the last group may carry padding.
    const std::size_t fullGroups = text.size() / 4 - (padding ? 1 : 0);
    for (std::size_t g = 0; g < fullGroups; ++g) {
        const char* c = text.data() + 4 * g;
        const int a = Base64Value(c[0]);
        const int b = Base64Value(c[1]);
        const int d = Base64Value(c[2]);
        const int e = Base64Value(c[3]);
        // A single -1 makes the combined value negative, so one test covers all four characters.
        if ((a | b | d | e) < 0) return std::nullopt;
        // Four 6-bit values form 24 bits, or three bytes: "TWFu" gives 19, 22, 5 and 46, which
        // pack to 0x4D616E, "Man".
        const auto v = static_cast<std::uint32_t>(a << 18 | b << 12 | d << 6 | e);
        *o++ = static_cast<std::uint8_t>(v >> 16);
        *o++ = static_cast<std::uint8_t>(v >> 8);
        *o++ = static_cast<std::uint8_t>(v);
    }
    if (padding) {
        const char* c = text.data() + text.size() - 4;
        const int a = Base64Value(c[0]);
        const int b = Base64Value(c[1]);
        const int d = padding == 1 ? Base64Value(c[2]) : 0;
        if ((a | b | d) < 0) return std::nullopt;
        // Bits below the last full byte must be zero, so each byte string has exactly one encoding.
        if (padding == 2 && (b & 0x0f) != 0) return std::nullopt;
        // One '=' leaves two spare bits in the third character: "TWE=" passes because E is 4,
        // while "TWF=" fails because F is 5.
        if (padding == 1 && (d & 0x03) != 0) return std::nullopt;
        const auto v = static_cast<std::uint32_t>(a << 18 | b << 12 | d << 6);
        *o++ = static_cast<std::uint8_t>(v >> 16);
        if (padding == 1) *o++ = static_cast<std::uint8_t>(v >> 8);
    }
    out.resize(static_cast<std::size_t>(o - out.data()));
    return out;
}

std::optional<std::pair<Bytes, Bytes>> Crypto::BytesToKeyMd5(ByteView data, ByteView salt, int count,
                                                             std::size_t keySize, std::size_t ivSize) {
    if (count < 1) return std::nullopt;
    // The loop below adds 16 bytes at a time, so it may overshoot. A 24-byte key with a 16-byte IV
    // needs 40 bytes and takes three blocks; the last 8 bytes go unused.
    const std::size_t total = keySize + ivSize;
    Bytes material;
    material.reserve(total + kMd5Size);
    std::array<std::uint8_t, kMd5Size> block{};
    bool first = true;
    while (material.size() < total) {
        const ByteView previous = first ? ByteView{} : ByteView{block};
        if (!DigestMd5({previous, data, salt}, block.data())) return Fail<std::pair<Bytes, Bytes>>();
        // The first digest above counts as round one, so count - 1 rounds remain, each hashing
        // only the digest before it.
        for (int i = 1; i < count; ++i) {
            if (!DigestMd5({ByteView{block}}, block.data())) return Fail<std::pair<Bytes, Bytes>>();
        }
        material.insert(material.end(), block.begin(), block.end());
        first = false;
    }
    Bytes key(material.begin(), material.begin() + static_cast<std::ptrdiff_t>(keySize));
    Bytes iv(material.begin() + static_cast<std::ptrdiff_t>(keySize),
             material.begin() + static_cast<std::ptrdiff_t>(total));
    return std::make_pair(std::move(key), std::move(iv));
}

}  // namespace engine
