#include "engine/platform/Crypto.h"

#include <gtest/gtest.h>
#include <openssl/err.h>

#include <string>

namespace {

using engine::Bytes;
using engine::Crypto;

std::string AsText(const Bytes& bytes) { return std::string(bytes.begin(), bytes.end()); }

TEST(CryptoTest, Base64FollowsTheStandardVectors) {
    // RFC 4648, section 10.
    const std::pair<std::string, std::string> vectors[] = {
        {"", ""},         {"f", "Zg=="},         {"fo", "Zm8="},         {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"},
    };
    for (const auto& [plain, encoded] : vectors) {
        SCOPED_TRACE(plain);
        EXPECT_EQ(Crypto::Base64Encode(Crypto::AsBytes(plain)), encoded);
        const auto decoded = Crypto::Base64Decode(encoded);
        ASSERT_TRUE(decoded);
        EXPECT_EQ(AsText(*decoded), plain);
    }
    // Long input stays on one line.
    EXPECT_EQ(Crypto::Base64Encode(Bytes(300, 0xff)).find('\n'), std::string::npos);
}

TEST(CryptoTest, Base64DecodeRejectsAnythingButCanonicalText) {
    const char* rejected[] = {
        "Zg",        // not a whole group
        "Zg=",       // short padding
        "Z===",      // too much padding
        "Zg==Zg==",  // padding in the middle
        "Zm9v\n",    // line break
        " Zm9v",     // whitespace
        "Zm9-",      // URL-safe alphabet
        "Zh==",      // stray bits under the padding
        "Zm9=",      // stray bits under the padding
        "====",
    };
    for (const char* text : rejected) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(Crypto::Base64Decode(text));
    }
}

TEST(CryptoTest, Md5MatchesTheReferenceDigests) {
    // RFC 1321, appendix A.5.
    EXPECT_EQ(Crypto::Md5Hex(Crypto::AsBytes("")), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(Crypto::Md5Hex(Crypto::AsBytes("abc")), "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_EQ(Crypto::Md5Hex(Crypto::AsBytes("12345678901234567890123456789012345678901234567890123456789012345678901234567890")),
              "57edf4a22be3c955ac49da2e2107b67a");
}

TEST(CryptoTest, AesRejectsBadSizesAndBadPaddingWithoutLeavingOpensslErrors) {
    const Bytes key(32, 7);
    const Bytes iv(16, 9);
    EXPECT_FALSE(Crypto::AesCbcEncrypt(Bytes(20, 1), iv, Crypto::AsBytes("x")));
    EXPECT_FALSE(Crypto::AesCbcEncrypt(key, Bytes(12, 1), Crypto::AsBytes("x")));
    EXPECT_FALSE(Crypto::AesCbcDecrypt(key, iv, Bytes{}));
    EXPECT_FALSE(Crypto::AesCbcDecrypt(key, iv, Bytes(17, 0)));

    auto cipher = Crypto::AesCbcEncrypt(key, iv, Crypto::AsBytes("sixteen bytes!!!"));
    ASSERT_TRUE(cipher);
    EXPECT_EQ(cipher->size(), 32u);  // a full padding block after an exact block
    ERR_clear_error();
    (*cipher)[20] ^= 0x01;           // damage the padding block
    EXPECT_FALSE(Crypto::AesCbcDecrypt(key, iv, *cipher));
    EXPECT_EQ(ERR_peek_error(), 0u);

    // The shared context is still good after a failure, in both directions.
    (*cipher)[20] ^= 0x01;
    const auto plain = Crypto::AesCbcDecrypt(key, iv, *cipher);
    ASSERT_TRUE(plain);
    EXPECT_EQ(AsText(*plain), "sixteen bytes!!!");
    const Bytes key16(16, 3);
    const auto other = Crypto::AesCbcEncrypt(key16, iv, Crypto::AsBytes("switch sizes"));
    ASSERT_TRUE(other);
    EXPECT_EQ(AsText(*Crypto::AesCbcDecrypt(key16, iv, *other)), "switch sizes");

    // Nothing to encrypt still gives one block of padding.
    const auto empty = Crypto::AesCbcEncrypt(key, iv, Bytes{});
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty->size(), 16u);
    const auto back = Crypto::AesCbcDecrypt(key, iv, *empty);
    ASSERT_TRUE(back);
    EXPECT_TRUE(back->empty());
}

}  // namespace
