// One changed character in any saved value: the store passes its own check, but the value no
// longer decrypts or parses. The newest backup in which every value reads comes back whole.
#include "PrefsFixtureValues.h"
#include "TestWorld.h"

#include "engine/platform/PlayerPrefs.h"
#include "game/persistence/CustomPlayerPrefes.h"
#include "game/persistence/LocalPrefsTable.h"
#include "game/persistence/SavedValueCheck.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <string>

namespace {

using engine::PlayerPrefs;

std::string StoredValue(const std::string& path, const std::string& key) {
    sqlite3* db = nullptr;
    std::string out;
    sqlite3_stmt* st = nullptr;
    if (sqlite3_open(path.c_str(), &db) == SQLITE_OK &&
        sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE key = ?1", -1, &st, nullptr) == SQLITE_OK) {
        sqlite3_bind_text(st, 1, key.c_str(), -1, SQLITE_TRANSIENT);
        if (sqlite3_step(st) == SQLITE_ROW) out = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
    }
    sqlite3_finalize(st);
    sqlite3_close(db);
    return out;
}

void StoreValue(const std::string& path, const std::string& key, const std::string& value) {
    sqlite3* db = nullptr;
    sqlite3_stmt* st = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_prepare_v2(db, "UPDATE prefs SET value = ?2 WHERE key = ?1", -1, &st, nullptr), SQLITE_OK);
    sqlite3_bind_text(st, 1, key.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(st, 2, value.c_str(), -1, SQLITE_TRANSIENT);
    EXPECT_EQ(sqlite3_step(st), SQLITE_DONE);
    sqlite3_finalize(st);
    sqlite3_close(db);
}

// The first one-character change, from the middle on, after which the value no longer reads.
std::string OneCharacterOff(const SavedValueCheck& check, const std::string& name, const std::string& stored) {
    for (std::size_t at = stored.size() / 2; at < stored.size(); ++at) {
        std::string damaged = stored;
        damaged[at] = stored[at] == 'A' ? 'B' : 'A';
        if (!check.Reads(name, damaged)) return damaged;
    }
    return {};
}

// Play that came after the backup: what a restore gives up for the values to agree again.
void PlayOn(LocalPrefsManager& p) {
    p.SetMaxFoodLevel(24);
    p.SetTotalMergeTimes(12);
    p.SetOwnedMoeny(prefs_fixture::Money(1, 0));
}

TEST(DamagedValuesTest, AnyOneDamagedValueBringsBackTheNewestGoodBackupWhole) {
    testing_support::TestWorld world;
    // The manager is made again by every restart: no reference to it is kept.
    prefs_fixture::WriteEveryValue(LocalPrefsManager::Instance());
    PlayerPrefs::BackupInBackground();
    ASSERT_FALSE(PlayerPrefs::WaitForBackup().empty());
    const auto check = SavedValueCheck::FromSettings();
    ASSERT_TRUE(check);
    const std::string db = world.dataDir() + "/" + PlayerPrefs::kFileName;

    int damaged = 0;
    for (const local_prefs::Descriptor& row : local_prefs::kTable) {
        if (row.type.empty()) continue;
        const std::string name(row.key);
        SCOPED_TRACE(name);
        PlayOn(LocalPrefsManager::Instance());
        PlayerPrefs::Close();
        const std::string key = CustomPlayerPrefes::MD5TheKey(name);
        const std::string spoiled = OneCharacterOff(*check, name, StoredValue(db, key));
        if (spoiled.empty()) continue;  // a value no single character can spoil (none today)
        StoreValue(db, key, spoiled);
        ++damaged;

        world.Restart(false);
        const auto report = PlayerPrefs::OpenReport();
        EXPECT_EQ(static_cast<int>(report.outcome), static_cast<int>(engine::StoreOpenReport::Outcome::Restored));
        EXPECT_NE(std::find(report.damagedValues.begin(), report.damagedValues.end(), name), report.damagedValues.end());
        prefs_fixture::ExpectEveryValue(LocalPrefsManager::Instance());
    }
    EXPECT_GE(damaged, 50) << "every saved key was tried";
}

}  // namespace
