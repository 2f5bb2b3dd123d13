/*
 * Checks AESUtils from several sides: argument errors, fixed ciphertexts, round trips, damaged
 * input, key derivation and the salted message format of openssl. Text goes in as UTF-8 bytes,
 * gets a three-byte mark in front, is encrypted in CBC mode and comes out as Base64; decryption
 * runs the same path backwards. Text-form calls take the key as plain characters and the IV as
 * Base64, while byte-form calls take both raw, so the shared key and IV constants exist in both
 * shapes. Expected values come from openssl, which keeps a matching mistake in both directions
 * from going unnoticed.
 */
#include "game/core/crypto/AESUtils.h"

#include <gtest/gtest.h>
#include <openssl/evp.h>

#include <cstdio>
#include <functional>
#include <string>

namespace {

using engine::Bytes;

const std::string kKeyText = "0123456789abcdef0123456789abcdef";
// Must decode to the same bytes that IvBytes() builds, because one test encrypts with this form
// and decrypts with the other.
const std::string kIvText = "AAECAwQFBgcICQoLDA0ODw==";  // bytes 00 01 … 0f

// Copies byte for byte with no change of encoding, so a 32-character ASCII key becomes a 32-byte
// key.
Bytes ToBytes(std::string_view text) { return Bytes(text.begin(), text.end()); }

Bytes IvBytes() {
    Bytes iv(16);
    for (std::size_t i = 0; i < iv.size(); ++i) iv[i] = static_cast<std::uint8_t>(i);
    return iv;
}

Bytes FromHex(const std::string& hex) {
    Bytes out;
    // Reads two digits per byte, so "c9e5" gives 0xc9 and then 0xe5. The i + 1 bound drops an odd
    // last digit and yields no bytes for an empty string.
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2) {
        out.push_back(static_cast<std::uint8_t>(std::stoi(hex.substr(i, 2), nullptr, 16)));
    }
    return out;
}

struct ArgumentCase {
    const char* name;
    std::function<void()> call;
    const char* message;  // nullptr: a MissingArgumentError naming "cipherText"
};

TEST(AESUtilsTest, MissingArgumentsRaiseTheirArgumentErrors) {
    const Bytes key = ToBytes(kKeyText);
    const Bytes iv = IvBytes();
    // A valid ciphertext is made first, so that the decrypt cases lacking a key or IV have just
    // that one thing wrong.
    const std::string cipher = AESUtils::AESEncrtyptToStr("x", kKeyText, kIvText);
    // The lambdas capture key, iv and cipher by reference, which holds because they run before
    // this function returns. Passing "" or Bytes{} also selects the text or the byte overload, and
    // the wording differs: the text form of encryption says keyStr and IVStr, the byte form key
    // and iv.
    const ArgumentCase cases[] = {
        {"encrypt text, no plainText", [&] { AESUtils::AESEncrtyptToStr("", kKeyText, kIvText); }, "plainText can not be null"},
        {"encrypt text, no keyStr", [&] { AESUtils::AESEncrtyptToStr("x", "", kIvText); }, "keyStr can not be null"},
        {"encrypt text, no IVStr", [&] { AESUtils::AESEncrtyptToStr("x", kKeyText, ""); }, "IVStr can not be null"},
        {"encrypt bytes, no plainText", [&] { AESUtils::AESEncrtyptToStr("", key, iv); }, "plainText can not be null"},
        {"encrypt bytes, no key", [&] { AESUtils::AESEncrtyptToStr("x", Bytes{}, iv); }, "key can not be null"},
        {"encrypt bytes, no iv", [&] { AESUtils::AESEncrtyptToStr("x", key, Bytes{}); }, "iv can not be null"},
        {"decrypt text, no cipherText", [&] { AESUtils::AESDecryptToStr("", kKeyText, kIvText); }, nullptr},
        {"decrypt text, no key", [&] { AESUtils::AESDecryptToStr(cipher, "", kIvText); }, "key can not be null"},
        {"decrypt text, no iv", [&] { AESUtils::AESDecryptToStr(cipher, kKeyText, ""); }, "iv can not be null"},
        {"decrypt bytes, no cipherText", [&] { AESUtils::AESDecryptToStr("", key, iv); }, nullptr},
        {"decrypt bytes, no key", [&] { AESUtils::AESDecryptToStr(cipher, Bytes{}, iv); }, "key can not be null"},
        {"decrypt bytes, no iv", [&] { AESUtils::AESDecryptToStr(cipher, key, Bytes{}); }, "iv can not be null"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            c.call();
            ADD_FAILURE() << "no error raised";
        } catch (const MissingArgumentError& e) {
            // A missing-argument error in a case that expects a message text fails here, so the
            // two kinds of error can't stand in for each other.
            EXPECT_EQ(c.message, nullptr) << e.what();
            EXPECT_EQ(e.paramName(), "cipherText");
        } catch (const std::invalid_argument& e) {
            // ASSERT leaves the whole test body on failure, so the remaining cases would not run.
            ASSERT_NE(c.message, nullptr) << e.what();
            EXPECT_STREQ(e.what(), c.message);
        }
    }
}

TEST(AESUtilsTest, WrongKeyOrIvSizeIsAnArgumentError) {
    // AES accepts keys of 16, 24 or 32 bytes, and this one has 9.
    EXPECT_THROW(AESUtils::AESEncrtyptToStr("x", "short key", kIvText), std::invalid_argument);
    // CBC needs an IV of one block, 16 bytes, and this one has 8.
    EXPECT_THROW(AESUtils::AESEncrtyptToStr("x", ToBytes(kKeyText), Bytes(8, 1)), std::invalid_argument);
    // The asterisk is outside the Base64 alphabet, so the IV fails while being decoded, before it
    // has a size to check, and the error type differs from the two above.
    EXPECT_THROW(AESUtils::AESEncrtyptToStr("x", kKeyText, "not*base64"), CryptoError);
}

TEST(AESUtilsTest, EncryptionMatchesOpensslWithLeadingByteOrderMark) {
    // Produced by `openssl enc -aes-256-cbc -K <key hex> -iv 000102…0f -base64 -A` over
    // EF BB BF followed by the text.
    const std::string text = "{\"Gold\":\"1.5e3\",\"Name\":\"Zo\xC3\xAB\"}";
    // The text is 30 bytes; with the mark it is 33, padded to 48, which makes these 64 Base64
    // characters.
    const std::string expected = "DEZktk9iR7IwA84d1INlcqsvZa24yar1Q1YHwPuZV+EVsDZqMnL2p4/qcgHNBsoz";
    EXPECT_EQ(AESUtils::AESEncrtyptToStr(text, kKeyText, kIvText), expected);
    EXPECT_EQ(AESUtils::AESDecryptToStr(expected, kKeyText, kIvText), text);

    // AES-192: the key size follows the key given.
    EXPECT_EQ(AESUtils::AESEncrtyptToStr("hello", "0123456789abcdef01234567", kIvText), "8fKcn2yr1Qe+863MYaE2sg==");
}

TEST(AESUtilsTest, RoundTripsEveryKeySizeAndBlockBoundary) {
    const std::string keys[] = {"0123456789abcdef", "0123456789abcdef01234567", kKeyText};
    // The lengths walk around the 16-byte block. The euro text is 12 bytes, 15 with the mark,
    // leaving one padding byte; 29 becomes 32 and gains a full padding block. The last text shows
    // that decryption removes one mark only, since its own must survive.
    const std::string texts[] = {
        "1",
        std::string(13, 'a'),  // with the 3-byte mark: exactly one block, so a whole padding block follows
        std::string(29, 'b'),
        "\xE2\x82\xAC and \xF0\x9F\x8D\x94",
        std::string(5000, 'z'),
        "\xEF\xBB\xBFstarts with its own mark",
    };
    for (const auto& key : keys) {
        for (const auto& text : texts) {
            SCOPED_TRACE(key.size());
            SCOPED_TRACE(text.substr(0, 16));
            const std::string cipher = AESUtils::AESEncrtyptToStr(text, key, kIvText);
            EXPECT_EQ(AESUtils::AESDecryptToStr(cipher, key, kIvText), text);
            // Reading the text-form ciphertext with raw bytes shows that both overloads treat key
            // and IV alike.
            EXPECT_EQ(AESUtils::AESDecryptToStr(cipher, ToBytes(key), IvBytes()), text);
        }
    }
}

TEST(AESUtilsTest, UnreadableCipherTextRaisesCryptoError) {
    const std::string good = AESUtils::AESEncrtyptToStr("some saved value", kKeyText, kIvText);
    std::string flippedLastBlock = good;
    // The text is 16 bytes, 19 with the mark, so the ciphertext is 32 bytes or 44 Base64
    // characters. Index 40 is the first character of the last group, not padding, so the Base64
    // stays valid while a byte of the last block changes.
    flippedLastBlock[flippedLastBlock.size() - 4] = flippedLastBlock[flippedLastBlock.size() - 4] == 'A' ? 'B' : 'A';
    const std::string cases[] = {
        "not base64!",
        good + "\n",
        good.substr(0, good.size() - 4),  // valid Base64, but no longer whole blocks after it
        "AAAA",                           // three bytes: not a block
        flippedLastBlock,                 // padding destroyed
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c);
        EXPECT_THROW(AESUtils::AESDecryptToStr(c, kKeyText, kIvText), CryptoError);
    }
    // The key has a valid length, so this gets past the size check and fails in decryption itself.
    EXPECT_THROW(AESUtils::AESDecryptToStr(good, "fedcba9876543210fedcba9876543210", kIvText), CryptoError);
}

TEST(AESUtilsTest, DecryptToStrTrimsTrailingNulsFromTheTextOnly) {
    const Bytes key = ToBytes(kKeyText);
    // The explicit length is needed because construction from a plain literal would stop at the
    // first NUL.
    const std::string withNuls("abc\0\0", 5);
    const auto cipher = engine::Crypto::Base64Decode(AESUtils::AESEncrtyptToStr(withNuls, key, IvBytes()));
    ASSERT_TRUE(cipher);
    const DecryptionResultEntity result = AESUtils::DecryptToStr(*cipher, key, IvBytes());
    EXPECT_EQ(result.ResultOfString, "abc");
    // The byte result keeps both NULs, five bytes in all, but not the leading mark.
    EXPECT_EQ(result.ResultOfByteArray, ToBytes(withNuls));
}

TEST(AESUtilsTest, DeriveKeyAndIVMatchesOpenssl) {
    // `openssl enc -aes-256-cbc -md md5 -S 0102030405060708 -pass pass:secret -P`
    Bytes key;
    Bytes iv;
    AESUtils::DeriveKeyAndIV(ToBytes("secret"), FromHex("0102030405060708"), 1, key, iv);
    // Key and IV together take 48 bytes, which is three 16-byte MD5 digests chained one after
    // another.
    EXPECT_EQ(key, FromHex("c9e5a1bd216dbe1317e230cef48f38ee7f0e17ad64022144bccec4a1aa2879ab"));
    EXPECT_EQ(iv, FromHex("e24b32bbbc4ef02ecbcb6576523ad893"));
    // The same with -nosalt: a missing salt counts as empty.
    AESUtils::DeriveKeyAndIV(ToBytes("secret"), Bytes{}, 1, key, iv);
    // Both vectors still hold the earlier result when passed in, so this also shows that they are
    // overwritten and not appended to. Without a salt, the first 16 bytes are simply the MD5 of
    // "secret".
    EXPECT_EQ(key, FromHex("5ebe2294ecd0e0f08eab7690d2a6ee6926ae5cc854e36b6bdfca366848dea6bb"));
    EXPECT_EQ(iv, FromHex("e8c80b4b831fbb64b0d5c6c8499e541a"));
}

TEST(AESUtilsTest, DeriveKeyAndIVRepeatsTheDigestCountTimes) {
    const Bytes pass = ToBytes("passphrase");
    // EVP_BytesToKey reads exactly eight salt bytes, so the salt here must not be shorter.
    const Bytes salt = FromHex("a1b2c3d4e5f60718");
    for (int count : {1, 2, 7}) {
        SCOPED_TRACE(count);
        unsigned char refKey[32];
        unsigned char refIv[16];
        // The return value is the key length, 32 for AES-256.
        ASSERT_EQ(EVP_BytesToKey(EVP_aes_256_cbc(), EVP_md5(), salt.data(), pass.data(), static_cast<int>(pass.size()),
                                 count, refKey, refIv),
                  32);
        Bytes key;
        Bytes iv;
        AESUtils::DeriveKeyAndIV(pass, salt, count, key, iv);
        EXPECT_EQ(key, Bytes(refKey, refKey + 32));
        EXPECT_EQ(iv, Bytes(refIv, refIv + 16));
    }
    Bytes key;
    Bytes iv;
    EXPECT_THROW(AESUtils::DeriveKeyAndIV(pass, salt, 0, key, iv), std::invalid_argument);
}

const char kNetPassphrase[] = "plateful-test-pass";
// This text is placed between single quotes in a shell command below, so it must not contain one;
// the passphrase goes in unquoted and must stay free of spaces and shell characters.
const char kNetPlain[] = "{\"user_id\":42,\"name\":\"Zo\xC3\xAB\",\"session\":\"abc\"}";

TEST(AESUtilsTest, DecryptDataFromNetReadsACapturedOpensslMessage) {
    // printf '%s' "$kNetPlain" | openssl enc -aes-256-cbc -md md5 -salt -base64 -A -pass pass:plateful-test-pass
    const char captured[] =
        "U2FsdGVkX181uCSXL9NlWmLLChOwucUuZefCJ/E6c76wk6PmqNrihYX5VSpqK+0U/BW0s4OjtqO527/ij9D45A==";
    // The envelope is an 8-byte header, an 8-byte salt and the ciphertext. The 44-byte text pads
    // to 48, giving 64 bytes or 88 Base64 characters.
    EXPECT_EQ(AESUtils::DecryptDataFromNet(captured, kNetPassphrase), kNetPlain);
    EXPECT_THROW(AESUtils::DecryptDataFromNet(captured, "wrong passphrase"), CryptoError);
}

TEST(AESUtilsTest, DecryptDataFromNetReadsWhatOpensslWritesNow) {
    // openssl picks a new salt on each run, so the output varies and only the decrypted text can
    // be compared. Using printf '%s' adds no newline to the plaintext.
    const std::string command = std::string("printf '%s' '") + kNetPlain +
                                "' | openssl enc -aes-256-cbc -md md5 -salt -base64 -A -pass pass:" + kNetPassphrase +
                                " 2>/dev/null";
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string output;
    char buffer[256];
    while (std::fgets(buffer, sizeof(buffer), pipe)) output += buffer;
    // The status is that of the last command in the pipe, openssl. A missing tool shows up here
    // and not in popen, which only starts the shell.
    const int status = pclose(pipe);
    if (status != 0 || output.empty()) GTEST_SKIP() << "openssl command-line tool not available";
    while (!output.empty() && (output.back() == '\n' || output.back() == '\r')) output.pop_back();
    EXPECT_EQ(AESUtils::DecryptDataFromNet(output, kNetPassphrase), kNetPlain);
}

TEST(AESUtilsTest, DecryptDataFromNetRejectsBrokenEnvelopes) {
    // Empty input is expected to raise CryptoError here, unlike AESDecryptToStr, which reports a
    // missing argument.
    const std::string cases[] = {
        "",
        "@@@@",
        "U2FsdGVkX18xMjM0NTY3OA==",  // header and salt, no ciphertext
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c);
        EXPECT_THROW(AESUtils::DecryptDataFromNet(c, kNetPassphrase), CryptoError);
    }
}

}  // namespace
