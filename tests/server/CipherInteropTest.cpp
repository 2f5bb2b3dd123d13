/*
 * These tests hold the server's salted cipher against the openssl command line in both directions,
 * so that agreement is checked by an independent program and not only by a round trip through the
 * same code. Text passes between the two through files in the fixture's temporary directory, and
 * the command's output comes back through a pipe with a flag for success. One test takes a real
 * login answer, decrypts both of its parts and uses the token found there on another route. The
 * others compare exact bytes under a fixed salt and check that wrong keys and damaged input yield
 * no text.
 */
#include "InProcessDevServerTest.h"
#include "engine/platform/Crypto.h"

#include <cstdio>
#include <fstream>

namespace server_test {
namespace {

// Runs a shell command and returns what it wrote on stdout; `ok` is false when it failed.
std::string RunCommand(const std::string& command, bool& ok) {
    std::string out;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) {
        ok = false;
        return out;
    }
    char buffer[4096];
    // Appending by the count read, not up to a terminator, keeps zero bytes and partial blocks
    // intact.
    std::size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
    // pclose returns the command's wait status, which is zero only for a normal exit with code 0,
    // so a failed decryption turns `ok` false even if some output had already been read.
    ok = pclose(pipe) == 0;
    return out;
}

class CipherInteropTest : public InProcessDevServerTest {
protected:
    // Decrypts with the openssl command line, the way the game's answer format is defined.
    std::string OpensslDecrypt(const std::string& base64, bool& ok) {
        const std::string file = temp.File("cipher.txt");
        // The unnamed stream is destroyed at the end of this statement, which flushes and closes
        // the file before the command opens it. A named stream would need an explicit close here.
        std::ofstream(file) << base64;
        return RunCommand("openssl enc -d -aes-256-cbc -md md5 -base64 -A -pass pass:" + kPassphrase + " -in " + file +
                       " 2>/dev/null",
                   ok);
    }
};

TEST_F(CipherInteropTest, TheOpensslCommandDecryptsTheLoginEnvelope) {
    auto res = Post("/zr_auth/auth_user", LoginBody(""));
    ASSERT_TRUE(res);
    const json envelope = BodyOf(res);
    bool ok = false;
    const std::string data = OpensslDecrypt(envelope.at("data"), ok);
    ASSERT_TRUE(ok);
    // With exceptions turned off, text that is not JSON gives a discarded value, so the next check
    // fails and prints the text instead of the test ending in an exception.
    const json model = json::parse(data, nullptr, false);
    ASSERT_TRUE(model.is_object()) << data;
    EXPECT_TRUE(model.at("user").at("uid").is_string());
    EXPECT_TRUE(model.at("config").is_object());

    const std::string meta = OpensslDecrypt(envelope.at("meta"), ok);
    ASSERT_TRUE(ok);
    const std::string token = json::parse(meta).at("session_token");
    // Decrypting to valid JSON is not enough: the token has to be the one the server issued, which
    // this request proves.
    auto utype = Get("/zr_auth/utype", token);
    ASSERT_TRUE(utype);
    EXPECT_EQ(utype->status, 200);
}

TEST_F(CipherInteropTest, TheServerReadsWhatTheOpensslCommandEncrypts) {
    const std::string plain = R"({"session_token":"abc"})";
    const std::string file = temp.File("plain.txt");
    // No newline is added and binary mode is used, because each byte in the file is encrypted and
    // would have to reappear in the decrypted text.
    std::ofstream(file, std::ios::binary) << plain;
    bool ok = false;
    std::string cipher = RunCommand("openssl enc -aes-256-cbc -md md5 -salt -base64 -A -pass pass:" + kPassphrase +
                                        " -in " + file + " 2>/dev/null",
                                    ok);
    ASSERT_TRUE(ok);
    while (!cipher.empty() && cipher.back() == '\n') cipher.pop_back();
    EXPECT_EQ(devserver::SaltedCipher::Decrypt(kPassphrase, cipher), plain);
}

TEST_F(CipherInteropTest, EachEncryptionUsesAFreshSalt) {
    auto a = devserver::SaltedCipher::Encrypt(kPassphrase, "same text");
    auto b = devserver::SaltedCipher::Encrypt(kPassphrase, "same text");
    ASSERT_TRUE(a && b);
    EXPECT_NE(*a, *b);
    // Ten Base64 characters carry 60 of the header's 64 bits. The eleventh mixes the last 4 bits
    // with the first 2 of the salt, so it changes from run to run and is left out of the
    // comparison.
    EXPECT_EQ(a->rfind("U2FsdGVkX1", 0), 0u);  // "Salted__" in Base64
    EXPECT_EQ(a->find('\n'), std::string::npos);
}

TEST_F(CipherInteropTest, TheSameSaltGivesTheOpensslCommandsBytes) {
    // Lengths around the block size: padding is where implementations part ways.
    const std::uint8_t salt[8] = {0x01, 0x23, 0x45, 0x67, 0x89, 0xab, 0xcd, 0xef};
    // Padding fills up to the next multiple of 16 and adds a whole block when the text already
    // ends on one: 0, 1 and 15 bytes give 16 cipher bytes, while 16 and 17 give 32. The last text
    // adds a non-ASCII character.
    for (const std::string& plain : {std::string(), std::string("a"), std::string(15, 'b'), std::string(16, 'c'),
                                    std::string(17, 'd'), std::string(R"({"session_token":"é"})")}) {
        SCOPED_TRACE(plain.size());
        const std::string file = temp.File("plain.txt");
        std::ofstream(file, std::ios::binary) << plain;
        bool ok = false;
        // The hex digits after -S spell the same eight bytes as `salt`; change both together, or
        // key and cipher bytes will differ.
        std::string expected = RunCommand("openssl enc -aes-256-cbc -md md5 -base64 -A -S 0123456789abcdef "
                                          "-pass pass:" +
                                       kPassphrase + " -in " + file + " 2>/dev/null",
                                   ok);
        ASSERT_TRUE(ok);
        while (!expected.empty() && (expected.back() == '\n' || expected.back() == '\r')) expected.pop_back();
        // With -S the command leaves out the "Salted__" header and salt; the cipher bytes must agree.
        auto ours = devserver::SaltedCipher::EncryptWithSalt(kPassphrase, salt, plain);
        ASSERT_TRUE(ours);
        auto bytes = engine::Crypto::Base64Decode(*ours);
        ASSERT_TRUE(bytes && bytes->size() >= 16);
        const std::string header(bytes->begin(), bytes->begin() + 16);
        EXPECT_EQ(header.substr(0, 8), "Salted__");
        EXPECT_EQ(header.substr(8), std::string(reinterpret_cast<const char*>(salt), 8));
        // The first 16 bytes are the marker and the salt, 8 bytes each; what follows is compared
        // with the command's output.
        EXPECT_EQ(engine::Crypto::Base64Encode(engine::ByteView(*bytes).subspan(16)), expected);
        // And the server reads what the command wrote once the header is put back.
        auto theirs = engine::Crypto::Base64Decode(expected);
        ASSERT_TRUE(theirs);
        const std::string full = header + std::string(theirs->begin(), theirs->end());
        const std::string fullBase64 = engine::Crypto::Base64Encode(engine::Crypto::AsBytes(full));
        EXPECT_EQ(devserver::SaltedCipher::Decrypt(kPassphrase, fullBase64), plain);
    }
}

TEST_F(CipherInteropTest, AWrongPassphraseOrDamagedTextDoesNotDecrypt) {
    const std::uint8_t salt[8] = {9, 8, 7, 6, 5, 4, 3, 2};  // fixed, so the padding check fails every run
    auto cipher = devserver::SaltedCipher::EncryptWithSalt(kPassphrase, salt, R"({"user":{}})");
    ASSERT_TRUE(cipher);
    EXPECT_FALSE(devserver::SaltedCipher::Decrypt("another passphrase", *cipher));
    EXPECT_FALSE(devserver::SaltedCipher::Decrypt(kPassphrase, "not base64!"));
    // Four Base64 characters decode to three bytes, too few for the 16 bytes of marker and salt.
    EXPECT_FALSE(devserver::SaltedCipher::Decrypt(kPassphrase, "AAAA"));  // no header
}

}  // namespace
}  // namespace server_test
