// The save's safety net in the running game: backups at start and every ten minutes of play,
// and the hint on the main screen when the progress came back from one.
#include "Input.h"
#include "TestWorld.h"

#include "engine/core/GameObject.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/StoreBackups.h"
#include "engine/ui/UILabel.h"
#include "game/app/boot/SaveKeeping.h"
#include "game/ui/facade/GameUIUtils.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;
using engine::PlayerPrefs;
using engine::StoreBackups;
using testing_support::TestWorld;

// Waits for a backup still being made before it lists the folder; otherwise the count could come
// out one short.
std::size_t Backups(const TestWorld& world) {
    PlayerPrefs::WaitForBackup();
    return StoreBackups::List(StoreBackups::Folder(world.dataDir()), PlayerPrefs::kFileName).size();
}

// An empty result means no hint window or no label, so the waits below can take non-empty text as
// the sign that the notice is up.
std::string ShownSaveHint() {
    if (!GameUIUtils::HasShowWindow(WindowID::HintView)) return "";
    engine::GameObject* label = engine::GameObject::Find("HintLabel");
    return label ? label->GetComponent<engine::UILabel>()->text : "";
}

TEST(SaveKeepingTest, BacksUpAtStartAndAfterEveryTenMinutesOfPlay) {
    TestWorld world = TestWorld::Booted();
    SaveKeeping::Install();
    world.Step(2);
    EXPECT_EQ(Backups(world), 1u) << "the store opened clean: one copy at start";
    // 590 seconds stay just short of the 600 that make ten minutes, and the 11 that follow bring
    // the total to 601. The second backup must therefore fall between the two counts.
    world.StepSeconds(590, 0.1);
    EXPECT_EQ(Backups(world), 1u);
    world.StepSeconds(11, 0.1);
    EXPECT_EQ(Backups(world), 2u);
    EXPECT_EQ(world.log().Count("preference store"), 0u);
}

TEST(SaveKeepingTest, ProgressRestoredFromABackupIsToldOnTheMainScreen) {
    // The world is created but not booted, so the files can be laid down before the start that is
    // under test.
    TestWorld world;
    PlayerPrefs::Close();  // the world's start looked at the store; the files below are the next start's
    // The last run's backup of 23:41, then a store that is nothing but garbage.
    const std::string folder = StoreBackups::Folder(world.dataDir());
    // SQLite creates a missing database file but not a missing folder, so the folder has to come
    // first.
    fs::create_directories(folder);
    sqlite3* db = nullptr;
    // The time in the file name is what the player and the log are told: 20261231-234100 becomes
    // 23:41 in the hint and 2026-12-31 23:41 in the log.
    ASSERT_EQ(sqlite3_open((folder + "/prefs-20261231-234100.db").c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db,
                           "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, value TEXT NOT NULL);"
                           "INSERT INTO prefs VALUES('backup-marker', 'from 23:41')",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
    // These bytes lack the header a SQLite file starts with, so nothing can be read from the
    // store.
    std::ofstream(world.dataDir() + "/prefs.db", std::ios::binary) << std::string(8192, '\x7f');

    world.Boot();
    SaveKeeping::Install();
    // This row was written only to the backup, so reading it back proves where the progress came
    // from.
    EXPECT_EQ(PlayerPrefs::GetString("backup-marker", ""), "from 23:41");
    // Allows up to 600 frames of 1/30 s, which is 20 seconds of game time, and asks for the main
    // screen and the hint together.
    EXPECT_TRUE(testing_support::StepUntil(
        world, [] { return GameUIUtils::HasShowWindow(WindowID::MainView) && !ShownSaveHint().empty(); }, 600, 1.0 / 30,
        "the hint on the main screen"));
    EXPECT_EQ(ShownSaveHint(), "Your progress was restored from a backup of 23:41");
    EXPECT_TRUE(world.log().Contains("restored from the backup of 2026-12-31 23:41"));
    EXPECT_EQ(Backups(world), 1u) << "a restored store is not backed up over its own backup";
}

// What the player is told at start, for each way the save can be met.
struct SaveNoticeCase {
    // Becomes part of the test's name through the generator at the end, so it may hold only
    // letters, digits and underscores.
    const char* name;
    // Called with the store closed and the backups folder removed. It is a plain function pointer,
    // so a lambda used here cannot capture.
    void (*prepare)(const std::string& dataDir);
    const char* notice;
    // A piece of the expected log line, not the whole of it.
    const char* logs;
};

void WriteGarbageStore(const std::string& dataDir) {
    std::ofstream(dataDir + "/prefs.db", std::ios::binary) << std::string(8192, '\x7f');
}

const SaveNoticeCase kSaveNotices[] = {
    {"ValueDamagedAndNoBackup",
     [](const std::string& dataDir) {
         // Editing through SQLite keeps the file a valid database, so the damage shows only when
         // values are decrypted. The UPDATE has no WHERE and reaches each row.
         sqlite3* db = nullptr;
         ASSERT_EQ(sqlite3_open((dataDir + "/prefs.db").c_str(), &db), SQLITE_OK);
         // The coins, under their stored name, as a ciphertext that no longer decrypts.
         ASSERT_EQ(sqlite3_exec(db, "UPDATE prefs SET value = 'AAAA' || value", nullptr, nullptr, nullptr), SQLITE_OK);
         sqlite3_close(db);
     },
     "Part of your progress could not be read", "no longer read and no backup has them"},
    {"StoreLostAndNoBackup", WriteGarbageStore, "Your saved progress could not be read; a new game has started",
     "nothing could be salvaged and no backup passes its check"},
    {"BackupsFolderIsAFile",
     [](const std::string& dataDir) { std::ofstream(dataDir + "/backups") << "not a folder"; },
     "Backups of your progress cannot be made right now", "backup failed"},
};

class SaveNoticeTest : public testing::TestWithParam<SaveNoticeCase> {};

TEST_P(SaveNoticeTest, TheMainScreenSaysWhatHappenedToTheSave) {
    TestWorld world = TestWorld::Booted();
    world.Step(2);
    // A backup finishing later could put a file back after the folder is removed below.
    PlayerPrefs::WaitForBackup();
    world.Restart(false);
    PlayerPrefs::Close();
    // With the first run's backup still there, the next start could restore from it and the "no
    // backup" cases would not arise. It also frees the name for the case that puts a file in the
    // folder's place.
    fs::remove_all(StoreBackups::Folder(world.dataDir()));
    GetParam().prepare(world.dataDir());

    world.Restart(true);
    SaveKeeping::Install();
    EXPECT_TRUE(testing_support::StepUntil(
        world, [] { return GameUIUtils::HasShowWindow(WindowID::MainView) && !ShownSaveHint().empty(); }, 900, 1.0 / 30,
        "the notice on the main screen"));
    EXPECT_EQ(ShownSaveHint(), GetParam().notice);
    EXPECT_TRUE(world.log().Contains(GetParam().logs));
    EXPECT_TRUE(world.log().Contains(std::string("save notice: ") + GetParam().notice)) << "and one log line";
}

// The case's name ends the test's name, as in
// Save/SaveNoticeTest.TheMainScreenSaysWhatHappenedToTheSave/StoreLostAndNoBackup.
INSTANTIATE_TEST_SUITE_P(Save, SaveNoticeTest, testing::ValuesIn(kSaveNotices),
                         [](const testing::TestParamInfo<SaveNoticeCase>& p) { return std::string(p.param.name); });

}  // namespace
