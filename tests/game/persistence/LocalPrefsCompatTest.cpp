// Saved progress written before the accessors were made from one table must read back the same,
// and the accessors must still write it byte for byte as before. The two stores under fixtures/
// were written by WriteEveryValue and WriteCommonData (PrefsFixtureValues.h) with the
// hand-written accessors, with the shipped key; the second one after a daily reset.
#include "PrefsFixtureValues.h"

#include "engine/core/Application.h"
#include "engine/core/ResetRegistry.h"
#include "engine/platform/PlayerPrefs.h"
#include "game/persistence/Datakey.h"
#include "game/runtime/time/TimeChecker.h"
#include "TempDir.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <string_view>

namespace {

namespace fs = std::filesystem;
using Rows = std::map<std::string, std::string>;

const fs::path kFixtures = fs::path(__FILE__).parent_path() / "fixtures";
constexpr const char* kEveryValue = "prefs_every_value.db";
constexpr const char* kAfterDailyReset = "prefs_after_daily_reset.db";

// Every (hashed key, stored value) row of a closed store file. Opened as immutable, so that
// reading a fixture leaves no journal files beside it.
Rows ReadRows(const std::string& file) {
    Rows rows;
    sqlite3* db = nullptr;
    const std::string uri = "file:" + file + "?immutable=1";
    EXPECT_EQ(sqlite3_open_v2(uri.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr), SQLITE_OK) << file;
    sqlite3_stmt* st = nullptr;
    EXPECT_EQ(sqlite3_prepare_v2(db, "SELECT key, value FROM prefs", -1, &st, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    while (st && sqlite3_step(st) == SQLITE_ROW) {
        rows[reinterpret_cast<const char*>(sqlite3_column_text(st, 0))] =
            reinterpret_cast<const char*>(sqlite3_column_text(st, 1));
    }
    sqlite3_finalize(st);
    sqlite3_close(db);
    return rows;
}

// The logical name behind a hashed key, for readable failures.
std::string LogicalName(const std::string& hashed) {
    for (const auto& row : local_prefs::kTable) {
        if (CustomPlayerPrefes::MD5TheKey(std::string(row.key)) == hashed) return std::string(row.key);
    }
    for (int i = 0; i <= 8; ++i) {
        const std::string name = DatakeyName(static_cast<Datakey>(i));
        if (CustomPlayerPrefes::MD5TheKey(name) == hashed) return name;
        if (CustomPlayerPrefes::MD5TheKey("Main/" + name) == hashed) return "Main/" + name;
    }
    return hashed;
}

void ExpectSameRows(const Rows& expected, const Rows& actual) {
    EXPECT_EQ(expected.size(), actual.size());
    for (const auto& [key, value] : expected) {
        const auto it = actual.find(key);
        if (it == actual.end()) {
            ADD_FAILURE() << LogicalName(key) << " is not written";
        } else {
            EXPECT_EQ(it->second, value) << LogicalName(key) << " is stored differently";
        }
    }
    for (const auto& [key, value] : actual) {
        if (!expected.count(key)) ADD_FAILURE() << LogicalName(key) << " is written but was not before";
    }
}

class LocalPrefsCompatTest : public ::testing::Test {
protected:
    void TearDown() override { Close(); }

    // Opens a store in a fresh folder, a copy of `fixture` when one is named.
    void Open(const char* fixture = nullptr) {
        if (fixture) fs::copy_file(kFixtures / fixture, dir.File(engine::PlayerPrefs::kFileName));
        engine::ResetRegistry::ResetAll();
        engine::Application::SetPersistentDataPath(dir.path());
        ASSERT_TRUE(engine::PlayerPrefs::Open(dir.path()));
        CustomPlayerPrefes::ReloadCryptoSettings();
    }
    // Closes the store, leaving everything in its file.
    void Close() {
        engine::ResetRegistry::ResetAll();
        engine::PlayerPrefs::Close();
    }
    Rows StoredRows() { return ReadRows(dir.File(engine::PlayerPrefs::kFileName)); }

    testing_support::TempDir dir;
};

TEST_F(LocalPrefsCompatTest, AnOldStoreReadsBackEveryValue) {
    Open(kEveryValue);
    prefs_fixture::ExpectEveryValue(LocalPrefsManager::Instance());
    prefs_fixture::ExpectCommonData(CommonDataHanadler::Instance());
}

TEST_F(LocalPrefsCompatTest, ANewInstallReadsTheOldDefaultsAndWritesNothing) {
    Open();
    prefs_fixture::ExpectEveryDefault(LocalPrefsManager::Instance());
    prefs_fixture::ExpectCommonDefaults(CommonDataHanadler::Instance(), engine::Application::version());
    Close();
    EXPECT_TRUE(StoredRows().empty());
}

TEST_F(LocalPrefsCompatTest, EveryValueIsStoredAsBefore) {
    Open();
    prefs_fixture::WriteEveryValue(LocalPrefsManager::Instance());
    prefs_fixture::WriteCommonData(CommonDataHanadler::Instance());
    Close();
    ExpectSameRows(ReadRows((kFixtures / kEveryValue).string()), StoredRows());
}

TEST_F(LocalPrefsCompatTest, TheDailyResetLeavesTheStoreAsBefore) {
    Open();
    prefs_fixture::WriteEveryValue(LocalPrefsManager::Instance());
    prefs_fixture::WriteCommonData(CommonDataHanadler::Instance());
    TimeChecker::ResetDailyData();
    Close();
    ExpectSameRows(ReadRows((kFixtures / kAfterDailyReset).string()), StoredRows());
}

// A row added to the table needs its value in PrefsFixtureValues.h and in the stores, unless it
// is newer than the stores (listed here: old saves cannot hold it, its default applies).
TEST_F(LocalPrefsCompatTest, TheOldStoreHoldsEveryProperty) {
    const std::set<std::string_view> newerThanTheStores = {"game_language", "board_dish_ledger",
                                                           "mute_key_hint_shown", "full_screen_key_hint_shown",
                                                           "music_volume", "sound_volume", "reduced_motion",
                                                           "keep_windows_open", "text_scale"};
    const Rows rows = ReadRows((kFixtures / kEveryValue).string());
    for (const auto& row : local_prefs::kTable) {
        if (row.property.empty() || newerThanTheStores.count(row.key)) continue;
        EXPECT_TRUE(rows.count(CustomPlayerPrefes::MD5TheKey(std::string(row.key)))) << row.key;
    }
}

}  // namespace
