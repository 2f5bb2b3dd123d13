/*
 * Checks how CustomPlayerPrefes turns typed values into encrypted text in PlayerPrefs and back. A
 * save converts the value to text, encrypts it and stores it under the MD5 of its key; a read goes
 * the other way and falls back to the caller's default when any step fails. The cases look at both
 * ends, the stored text and the value read back. The key and IV are shared by all instances and
 * come from settings, so the data folder must be set before they are loaded, and a changed
 * settings file counts only after ReloadCryptoSettings.
 */
#include "game/persistence/CustomPlayerPrefes.h"

#include "engine/core/Application.h"
#include "engine/core/Time.h"
#include "engine/platform/Crypto.h"
#include "engine/platform/PlayerPrefs.h"
#include "game/core/crypto/AESUtils.h"
#include "game/core/types/BigNumber.h"
#include "game/persistence/records/OwnedFoodModel.h"
#include "TempDir.h"
#include "TestWorld.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <map>
#include <string>
#include <vector>

namespace {

using engine::PlayerPrefs;

// A fresh data folder, made current before anything reads settings from it.
struct DataFolder {
    // dir is a member, so the folder already exists when this body runs and passes on its path.
    DataFolder() { engine::Application::SetPersistentDataPath(dir.path()); }
    testing_support::TempDir dir;
};

class CustomPlayerPrefesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The store is opened first, and the crypto settings are then loaded afresh, because they
        // are static and would otherwise carry over from an earlier test. The check at the end
        // stops a test whose settings did not load, where later failures would only mislead.
        ASSERT_TRUE(PlayerPrefs::Open(dir.path()));
        engine::Time::Reset();
        CustomPlayerPrefes::ReloadCryptoSettings();
        ASSERT_TRUE(log.ErrorLines().empty()) << log.ErrorLines().front();
    }
    void TearDown() override {
        PlayerPrefs::Close();
        engine::Time::Reset();
        // Leave the shipped key loaded for whatever runs next.
        std::filesystem::remove_all(dir.path() + "/Settings");
        // Has to follow the removal of the Settings folder; with the file still in place, the
        // reload would pick up the test's own key again.
        CustomPlayerPrefes::ReloadCryptoSettings();
    }

    // The platform text under a logical key, as the store wrote it.
    std::string Stored(const std::string& key) { return PlayerPrefs::GetString(CustomPlayerPrefes::MD5TheKey(key), "<none>"); }
    // The value text behind a logical key, decrypted independently of the store.
    std::string Plain(const std::string& key) {
        return AESUtils::AESDecryptToStr(Stored(key), CustomPlayerPrefes::sKEY(), CustomPlayerPrefes::sIV());
    }
    void WriteUserSettings(const std::string& json) {
        std::filesystem::create_directories(dir.path() + "/Settings");
        // The stream is a temporary, destroyed at the end of the statement, so the file is flushed
        // and closed before a reload reads it.
        std::ofstream(dir.path() + "/Settings/PrefsCrypto.json") << json;
    }

    // The order of these members matters: folder sets the data path before prefs is constructed,
    // and dir is a reference into folder, so it has to come after it.
    DataFolder folder;
    const testing_support::TempDir& dir = folder.dir;
    testing_support::LogCapture log;
    CustomPlayerPrefes prefs;
};

TEST_F(CustomPlayerPrefesTest, ShippedSettingsGiveA256BitKeyAnd16ByteIv) {
    // The key is used as raw characters, 32 bytes for 256 bits, whereas the IV is kept as Base64
    // and must be decoded before its length says anything.
    EXPECT_EQ(CustomPlayerPrefes::sKEY().size(), 32u);
    const auto iv = engine::Crypto::Base64Decode(CustomPlayerPrefes::sIV());
    ASSERT_TRUE(iv);
    EXPECT_EQ(iv->size(), 16u);
}

TEST_F(CustomPlayerPrefesTest, KeyIsStoredAsItsMd5HexAndValueAsCipherText) {
    prefs.ReadyToSave("Gold", 1234);
    EXPECT_EQ(CustomPlayerPrefes::MD5TheKey("Gold"), "9768feb3fdb1f267b06093bc572952dd");
    EXPECT_TRUE(PlayerPrefs::HasKey("9768feb3fdb1f267b06093bc572952dd"));
    // The logical name itself must not appear in the store.
    EXPECT_FALSE(PlayerPrefs::HasKey("Gold"));

    const std::string stored = Stored("Gold");
    EXPECT_EQ(stored.find("1234"), std::string::npos);
    const auto cipher = engine::Crypto::Base64Decode(stored);
    ASSERT_TRUE(cipher);
    const auto key = engine::Crypto::AsBytes(CustomPlayerPrefes::sKEY());
    // Decrypts with the crypto functions directly, so an error shared by both directions of the
    // store's own code cannot hide.
    const auto raw = engine::Crypto::AesCbcDecrypt(key, *engine::Crypto::Base64Decode(CustomPlayerPrefes::sIV()), *cipher);
    ASSERT_TRUE(raw);
    // The encrypted text starts with the UTF-8 byte order mark EF BB BF. The literal is split
    // because "\xBF1234" would be read as one long hex escape.
    EXPECT_EQ(std::string(raw->begin(), raw->end()), "\xEF\xBB\xBF" "1234");
}

TEST_F(CustomPlayerPrefesTest, EqualValuesUnderDifferentKeysStoreEqualText) {
    prefs.ReadyToSave("Coins", std::string("500"));
    prefs.ReadyToSave("Cash", std::string("500"));
    // One key and one IV serve both entries and the name takes no part in the encryption, so equal
    // values give equal stored text.
    EXPECT_EQ(Stored("Coins"), Stored("Cash"));
    EXPECT_NE(CustomPlayerPrefes::MD5TheKey("Coins"), CustomPlayerPrefes::MD5TheKey("Cash"));
}

TEST_F(CustomPlayerPrefesTest, EmptyTextIsStoredInPlainAndReadsAsTheDefault) {
    prefs.ReadyToSave("NickName", std::string("chef"));
    prefs.ReadyToSave("NickName", std::string());
    EXPECT_EQ(Stored("NickName"), "");
    EXPECT_EQ(prefs.ReadyToGetValue("NickName", std::string("guest")), "guest");
    EXPECT_TRUE(log.ErrorLines().empty());
}

TEST_F(CustomPlayerPrefesTest, TrueIsStoredAsOneAndReadsBackOverAFalseDefault) {
    prefs.ReadyToSave("IsMusicOn", true);
    EXPECT_EQ(Plain("IsMusicOn"), "1");
    // The default is the opposite of what was saved, so a read that failed and fell back to it
    // would be noticed.
    EXPECT_TRUE(prefs.ReadyToGetValue("IsMusicOn", false));
    prefs.ReadyToSave("IsMusicOn", false);
    EXPECT_EQ(Plain("IsMusicOn"), "0");
    EXPECT_FALSE(prefs.ReadyToGetValue("IsMusicOn", true));
}

TEST_F(CustomPlayerPrefesTest, NeverWrittenKeysReturnTheirDefaults) {
    // The type of the default chooses how the stored text would be converted, so the calls go
    // through different types. A missing key is an ordinary case and logs nothing.
    EXPECT_EQ(prefs.ReadyToGetValue("a", 7), 7);
    EXPECT_EQ(prefs.ReadyToGetValue("b", std::int64_t{1} << 40), std::int64_t{1} << 40);
    EXPECT_EQ(prefs.ReadyToGetValue("c", 0.25), 0.25);
    EXPECT_EQ(prefs.ReadyToGetValue("d", 1.5f), 1.5f);
    EXPECT_EQ(prefs.ReadyToGetValue("e", std::string("x")), "x");
    EXPECT_TRUE(prefs.ReadyToGetValue("f", true));
    EXPECT_EQ(prefs.ReadyToGetValue("g", std::vector<int>{9, 8}), (std::vector<int>{9, 8}));
    EXPECT_TRUE(log.ErrorLines().empty());
    // Reading must not write the default into the store.
    EXPECT_FALSE(PlayerPrefs::HasKey(CustomPlayerPrefes::MD5TheKey("a")));
}

TEST_F(CustomPlayerPrefesTest, ScalarsRoundTripExactly) {
    // The extremes of the integer types, the largest finite double and the smallest positive one,
    // and text with characters of two and four bytes in UTF-8.
    prefs.ReadyToSave("i32min", std::numeric_limits<std::int32_t>::min());
    prefs.ReadyToSave("i32max", std::numeric_limits<std::int32_t>::max());
    prefs.ReadyToSave("i64", std::numeric_limits<std::int64_t>::min());
    prefs.ReadyToSave("tenth", 0.1);
    prefs.ReadyToSave("huge", 1.7976931348623157e308);
    prefs.ReadyToSave("tiny", 5e-324);
    prefs.ReadyToSave("float", 0.1f);
    prefs.ReadyToSave("text", std::string("Zo\xC3\xAB \xF0\x9F\x8D\x94"));
    EXPECT_EQ(prefs.ReadyToGetValue("i32min", 0), std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(prefs.ReadyToGetValue("i32max", 0), std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(prefs.ReadyToGetValue("i64", std::int64_t{0}), std::numeric_limits<std::int64_t>::min());
    EXPECT_EQ(prefs.ReadyToGetValue("tenth", 0.0), 0.1);
    // Doubles are stored as the shortest text that reads back to the same value, so no trailing
    // digits appear.
    EXPECT_EQ(Plain("tenth"), "0.1");
    EXPECT_EQ(prefs.ReadyToGetValue("huge", 0.0), 1.7976931348623157e308);
    EXPECT_EQ(prefs.ReadyToGetValue("tiny", 0.0), 5e-324);
    EXPECT_EQ(prefs.ReadyToGetValue("float", 0.0f), 0.1f);
    EXPECT_EQ(prefs.ReadyToGetValue("text", std::string()), "Zo\xC3\xAB \xF0\x9F\x8D\x94");
}

TEST_F(CustomPlayerPrefesTest, ListOfIntsIsStoredAsAJsonArray) {
    prefs.ReadyToSave("UnlockedFoods", std::vector<int>{3, 1, 4});
    EXPECT_EQ(Plain("UnlockedFoods"), "[3,1,4]");
    EXPECT_EQ(prefs.ReadyToGetValue("UnlockedFoods", std::vector<int>{}), (std::vector<int>{3, 1, 4}));
}

TEST_F(CustomPlayerPrefesTest, FlushHappensOnTheFirstWriteAfterTheInterval) {
    // A write flushes when more than 20 seconds have passed since the last flush. The clock then
    // runs 21, 26, 31 and 41, and 41 - 21 is exactly 20, so nothing is flushed yet; at 42 the
    // difference is 21 and the write flushes. SaveEmpty follows the same rule as Save.
    engine::Time::Advance(21);
    prefs.Save("k", "1");
    EXPECT_FLOAT_EQ(prefs.lastSaveTime, 21);  // 21 s since start: flushed

    engine::Time::Advance(5);
    prefs.Save("k", "2");
    engine::Time::Advance(5);
    prefs.Save("k", "3");
    engine::Time::Advance(10);  // exactly 20 s after the flush: not yet
    prefs.SaveEmpty("k");
    EXPECT_FLOAT_EQ(prefs.lastSaveTime, 21);

    engine::Time::Advance(1);  // 21 s after the flush
    prefs.Save("k", "4");
    EXPECT_FLOAT_EQ(prefs.lastSaveTime, 42);

    engine::Time::Advance(1);
    // Passing true flushes at once, here one second after the last flush.
    prefs.SaveToDisk(true);
    EXPECT_FLOAT_EQ(prefs.lastSaveTime, 43);
}

TEST_F(CustomPlayerPrefesTest, ValuesSurviveReopeningTheStore) {
    prefs.ReadyToSave("Level", 12);
    // The clock has not moved since the reset, so no timed flush is due, and the value has to be
    // on disk once the store is closed. Reading through a fresh object shows that it does not come
    // from memory in prefs.
    PlayerPrefs::Close();
    ASSERT_TRUE(PlayerPrefs::Open(dir.path()));
    CustomPlayerPrefes fresh;
    EXPECT_EQ(fresh.ReadyToGetValue("Level", 1), 12);
}

TEST_F(CustomPlayerPrefesTest, UnreadableStoredValueGivesDefaultLogsKeyAndStaysUntouched) {
    const engine::Bytes key(CustomPlayerPrefes::sKEY().begin(), CustomPlayerPrefes::sKEY().end());
    const engine::Bytes iv = *engine::Crypto::Base64Decode(CustomPlayerPrefes::sIV());
    // FF never occurs in valid UTF-8. The cipher text is well formed and decrypts, so it is the
    // check of the resulting text that must refuse it.
    const auto badUtf8 = engine::Crypto::AesCbcEncrypt(key, iv, engine::Crypto::AsBytes("\xEF\xBB\xBF" "12\xFF"));
    // Read back as text, the first four fail in the store itself; the last only as a number.
    struct Case {
        const char* name;
        std::string stored;
        bool readAsText;
    };
    // Each value fails one step later than the one before. The second is valid Base64 but gives 14
    // bytes, not a multiple of the 16-byte AES block. The last decrypts to proper text and is
    // refused only when a number is asked for.
    const Case cases[] = {
        {"not Base64", "secret-looking value", true},
        {"not whole blocks", "c2VjcmV0LWxvb2tpbmc=", true},
        {"wrong key", AESUtils::AESEncrtyptToStr("77", "fedcba9876543210fedcba9876543210", CustomPlayerPrefes::sIV()), true},
        {"not UTF-8", engine::Crypto::Base64Encode(*badUtf8), true},
        {"not a number", AESUtils::AESEncrtyptToStr("seventy", key, iv), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        log.Clear();
        const std::string hashed = CustomPlayerPrefes::MD5TheKey("DiamondNum");
        // Written to the platform store directly, past the encryption, to plant text that the save
        // methods would not produce.
        PlayerPrefs::SetString(hashed, c.stored);

        if (c.readAsText) {
            EXPECT_EQ(prefs.ReadyToGetValue("DiamondNum", std::string("5")), "5");
        } else {
            EXPECT_EQ(prefs.ReadyToGetValue("DiamondNum", 5), 5);
        }

        ASSERT_EQ(log.ErrorLines().size(), 1u);
        // The log line names the logical key, so the entry can be found, but quotes neither the
        // stored text nor the decrypted one.
        EXPECT_NE(log.ErrorLines()[0].find("DiamondNum"), std::string::npos) << log.ErrorLines()[0];
        EXPECT_EQ(log.ErrorLines()[0].find(c.stored), std::string::npos) << log.ErrorLines()[0];
        EXPECT_EQ(log.ErrorLines()[0].find("seventy"), std::string::npos) << log.ErrorLines()[0];
        // A failed read leaves the stored text as it was, so nothing is lost by reading with the
        // wrong settings.
        EXPECT_EQ(PlayerPrefs::GetString(hashed, "<gone>"), c.stored);
    }
}

TEST_F(CustomPlayerPrefesTest, UnparsableJsonGivesTheDefaultList) {
    // Save encrypts the text as given, so broken JSON can be planted this way. The first text is
    // cut off; the second is valid JSON, but an object where a list is wanted.
    prefs.Save("UnlockedFoods", "[1,2,");
    EXPECT_EQ(prefs.ReadyToGetValue("UnlockedFoods", std::vector<int>{7}), (std::vector<int>{7}));
    prefs.Save("UnlockedFoods", "{\"a\":1}");
    EXPECT_EQ(prefs.ReadyToGetValue("UnlockedFoods", std::vector<int>{7}), (std::vector<int>{7}));
    EXPECT_EQ(log.ErrorLines().size(), 2u);
}

TEST_F(CustomPlayerPrefesTest, SavedNumbersOutsideTheirTypeGiveTheDefaultAndNameTheMember) {
    // Before, each of these was cast to int unchecked (undefined behaviour), or a coin balance
    // at -2^31 units made every frame take seconds.
    struct Case {
        const char* key;
        const char* stored;
        const char* member;  // named in the log line
    };
    // 2147483648 is one above the largest int32, 4294967296 is 2^32 and would wrap to 0, and
    // 9.5e18 is beyond even int64. Both units values do fit an int32 and are refused all the same,
    // so the range allowed for units is narrower than its type.
    const Case cases[] = {
        {"Coins", R"({"number":5,"units":-2147483648})", "\"units\""},
        {"Coins", R"({"number":1e9,"units":2147483647})", "\"units\""},
        {"Board", R"({"3":{"PlatePos":3,"FoodLevel":1e10,"Type":1}})", "\"FoodLevel\""},
        {"Board", R"({"3":{"PlatePos":-1e300,"FoodLevel":2,"Type":1}})", "\"PlatePos\""},
        {"Board", R"({"3":{"PlatePos":3,"FoodLevel":2,"Type":4294967296}})", "\"Type\""},
        {"Boxes", R"([{"PlatePos":-1,"FoodLevel":2147483648,"Type":1}])", "\"FoodLevel\""},
        {"UnlockedFoods", "[1, 2, 1e10]", "\"UnlockedFoods\""},
        {"Counts", R"({"merge": 3, "buy": 9.5e18})", "\"buy\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        log.Clear();
        prefs.Save(c.key, c.stored);
        // The key decides which type is read back, since each shape has a conversion of its own.
        const std::string key = c.key;
        if (key == "Coins") {
            // The default is 7 with units 0, which differs from both stored balances, so a value
            // taken over in part would show.
            const BigNumber coins = prefs.ReadyToGetValue(c.key, BigNumber().SetNumber(7.0));
            EXPECT_EQ(coins.number, 7.0);
            EXPECT_EQ(coins.units, 0);
        } else if (key == "Board") {
            // One number out of range discards the whole map, not just the entry or the member
            // that holds it.
            EXPECT_TRUE((prefs.ReadyToGetValue(c.key, std::map<std::string, OwnedFoodModel>{}).empty()));
        } else if (key == "Boxes") {
            EXPECT_TRUE(prefs.ReadyToGetValue(c.key, std::vector<OwnedFoodModel>{}).empty());
        } else if (key == "UnlockedFoods") {
            EXPECT_EQ(prefs.ReadyToGetValue(c.key, std::vector<int>{7}), (std::vector<int>{7}));
        } else {
            EXPECT_TRUE((prefs.ReadyToGetValue(c.key, std::map<std::string, std::int32_t>{}).empty()));
        }
        ASSERT_EQ(log.ErrorLines().size(), 1u);
        EXPECT_NE(log.ErrorLines()[0].find(c.key), std::string::npos) << log.ErrorLines()[0];
        EXPECT_NE(log.ErrorLines()[0].find(c.member), std::string::npos) << log.ErrorLines()[0];
    }
    // In range, the same shapes still read.
    log.Clear();
    // 2147483647 is the largest int32 and must still be accepted, which pins the limit from the
    // other side.
    prefs.Save("Counts", R"({"merge": 3, "buy": 2147483647})");
    EXPECT_EQ((prefs.ReadyToGetValue("Counts", std::map<std::string, std::int32_t>{})),
              (std::map<std::string, std::int32_t>{{"buy", 2147483647}, {"merge", 3}}));
    EXPECT_TRUE(log.ErrorLines().empty());
}

TEST_F(CustomPlayerPrefesTest, DataFolderSettingsOverrideTheShippedKey) {
    // The IV is 24 Base64 characters, which decode to the 16 bytes needed. The file takes effect
    // with the reload on the next line.
    WriteUserSettings(R"({"key": "fedcba9876543210fedcba9876543210", "iv": "AAECAwQFBgcICQoLDA0ODw=="})");
    CustomPlayerPrefes::ReloadCryptoSettings();
    EXPECT_EQ(CustomPlayerPrefes::sKEY(), "fedcba9876543210fedcba9876543210");
    prefs.Save("Gold", "9");
    // Decrypting with the literals from the file shows that the save used them and not the shipped
    // pair.
    EXPECT_EQ(AESUtils::AESDecryptToStr(Stored("Gold"), "fedcba9876543210fedcba9876543210", "AAECAwQFBgcICQoLDA0ODw=="),
              "9");
}

TEST_F(CustomPlayerPrefesTest, MalformedSettingsRefuseToWriteAndKeepExistingSaves) {
    // Saved while the shipped key is loaded, so there is an entry that the broken settings must
    // not damage.
    prefs.Save("Gold", "9");
    const std::string before = Stored("Gold");
    // A short key, an IV of 15 bytes and one of 18, a key with a non-ASCII character, and values
    // of the wrong type. The é takes two bytes in UTF-8, so that key does come to 32 bytes and is
    // refused for the character, not for its length.
    const char* broken[] = {
        R"({"key": "too short", "iv": "AAECAwQFBgcICQoLDA0ODw=="})",
        R"({"key": "fedcba9876543210fedcba9876543210", "iv": "AAECAwQFBgcICQoLDA0O"})",
        R"({"key": "fedcba9876543210fedcba9876543210", "iv": "AAECAwQFBgcICQoLDA0ODxAR"})",
        R"({"key": "fedcba9876543210fedcba98765432\u00e9", "iv": "AAECAwQFBgcICQoLDA0ODw=="})",
        R"({"key": 12, "iv": null})",
    };
    for (const char* settings : broken) {
        SCOPED_TRACE(settings);
        log.Clear();
        WriteUserSettings(settings);
        CustomPlayerPrefes::ReloadCryptoSettings();
        ASSERT_EQ(log.ErrorLines().size(), 1u);
        EXPECT_NE(log.ErrorLines()[0].find("PrefsCrypto"), std::string::npos);
        // An empty key marks the state in which no usable settings are loaded.
        EXPECT_EQ(CustomPlayerPrefes::sKEY(), "");

        // Without a key neither save method may touch the store: Gold keeps its old cipher text,
        // and Cash is not created. The read gives the default 0 although an entry exists.
        prefs.Save("Gold", "10");
        prefs.SaveEmpty("Gold");
        prefs.Save("Cash", "3");
        EXPECT_EQ(Stored("Gold"), before);
        EXPECT_FALSE(PlayerPrefs::HasKey(CustomPlayerPrefes::MD5TheKey("Cash")));
        EXPECT_EQ(prefs.ReadyToGetValue("Gold", 0), 0);
        // Still the one line from the reload; the refused saves and the read add none, so the log
        // does not fill up.
        EXPECT_EQ(log.ErrorLines().size(), 1u);
    }
}

TEST(CustomPlayerPrefesTextTest, NumberTextsAreInvariantShortestAndStrict) {
    EXPECT_EQ(CustomPlayerPrefes::DoubleToText(0.15), "0.15");
    EXPECT_EQ(CustomPlayerPrefes::DoubleToText(-2.5), "-2.5");
    EXPECT_EQ(CustomPlayerPrefes::DoubleToText(5), "5");
    // The values have to survive the way to text and back bit for bit. 9007199254740993 is 2^53 +
    // 1, which a double cannot hold, so the literal is already rounded to ...992 before the
    // conversion. -0.0 compares equal to 0.0, so the sign is checked separately.
    for (double d : {0.1, 1.0 / 3.0, 123456789.125, 1e-300, -0.0, 9007199254740993.0}) {
        const auto back = CustomPlayerPrefes::TextToDouble(CustomPlayerPrefes::DoubleToText(d));
        ASSERT_TRUE(back);
        EXPECT_EQ(*back, d);
        EXPECT_EQ(std::signbit(*back), std::signbit(d));
    }
    // The whole text must be a number: blanks, a leading plus, a decimal comma, hex, an unfinished
    // exponent and trailing letters are all refused, and so is empty text.
    for (const char* bad : {"", " 1", "1 ", "+1", "1,5", "0x10", "1e", "1.5abc"}) {
        EXPECT_FALSE(CustomPlayerPrefes::TextToDouble(bad)) << bad;
    }
    EXPECT_EQ(CustomPlayerPrefes::TextToInt64("-9223372036854775808"), std::numeric_limits<std::int64_t>::min());
    // 9223372036854775808 is one above the int64 maximum and is refused, not clamped. "1.0" and
    // "1e3" have whole values but are not written as integers.
    for (const char* bad : {"", "1.0", "9223372036854775808", " 7", "7 ", "+7", "1e3"}) {
        EXPECT_FALSE(CustomPlayerPrefes::TextToInt64(bad)) << bad;
    }
}

}  // namespace
