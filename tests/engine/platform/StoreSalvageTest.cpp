// Damaged stores and what comes back from them: salvaged rows, a backup, or a new game; and the
// rolling backups that make the second possible.
#include "engine/platform/PlayerPrefs.h"

#include "PrefsTestSupport.h"
#include "TempDir.h"
#include "engine/core/Application.h"
#include "engine/core/WallClock.h"
#include "engine/platform/StoreBackups.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <thread>

namespace {

namespace fs = std::filesystem;
using engine::PlayerPrefs;
using engine::StoreBackups;
using Outcome = engine::StoreOpenReport::Outcome;
using prefs_test::LogRecorder;
using prefs_test::ReadBytes;
using prefs_test::WriteBytes;

constexpr int kRows = 300;
constexpr std::size_t kPage = 4096;

std::string Key(int i) { return "k" + std::to_string(i); }
// Values of one generation ("old" in the backup, "new" after it), long enough to fill ~27 pages.
std::string Value(const std::string& generation, int i) { return generation + std::to_string(i) + std::string(290, '.'); }

void SetAll(const std::string& generation) {
    engine::PrefsBatch batch;
    for (int i = 0; i < kRows; ++i) PlayerPrefs::SetString(Key(i), Value(generation, i));
}

// Runs `body` in a child that ends without closing the store, as a killed game does.
void InAKilledRun(const std::function<void()>& body) {
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        body();
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

// The first page of the main file whose b-tree page type is `type` (0x0a index leaf, 0x0d table leaf).
std::size_t FirstPageOfType(const std::string& path, unsigned char type) {
    const std::string bytes = ReadBytes(path);
    for (std::size_t at = kPage; at + kPage <= bytes.size(); at += kPage)
        if (static_cast<unsigned char>(bytes[at]) == type) return at;
    ADD_FAILURE() << "no page of type " << int(type);
    return 0;
}

void Flip(const std::string& path, std::size_t offset, std::size_t count) {
    std::string bytes = ReadBytes(path);
    ASSERT_LE(offset + count, bytes.size());
    for (std::size_t i = 0; i < count; ++i) bytes[offset + i] = static_cast<char>(bytes[offset + i] ^ 0x5a);
    WriteBytes(path, bytes);
}

// Local 14:05 on 23 December 2026, UTC+8: the backups are named after it.
constexpr std::int64_t kLocalAtBackup = 1798034700;  // 2026-12-23 14:05:00 as if UTC
constexpr std::int32_t kOffset = 8 * 3600;

class StoreSalvageTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Application::SetPersistentDataPath(dir_.path());
        clock_ = std::make_shared<engine::FakeWallClock>((kLocalAtBackup - kOffset) * 1000, kOffset);
        engine::WallClock::Set(clock_);
    }
    void TearDown() override {
        PlayerPrefs::Close();
        engine::WallClock::UseSystem();
        engine::Application::SetPersistentDataPath("");
    }

    std::string DbPath() const { return dir_.File(PlayerPrefs::kFileName); }

    // The store with every row "new", closed (checkpointed); with a backup taken when they
    // were all still "old".
    void BuildStore(bool withBackup) {
        ASSERT_TRUE(PlayerPrefs::Open(dir_.path()));
        if (withBackup) {
            SetAll("old");
            PlayerPrefs::BackupInBackground();
            ASSERT_FALSE(PlayerPrefs::WaitForBackup().empty());
        }
        SetAll("new");
        PlayerPrefs::Close();
    }

    int RowsWith(const std::string& generation) {
        int n = 0;
        for (int i = 0; i < kRows; ++i) n += PlayerPrefs::GetString(Key(i), "") == Value(generation, i);
        return n;
    }

    testing_support::TempDir dir_;
    std::shared_ptr<engine::FakeWallClock> clock_;
    LogRecorder log_;
};

struct DamageCase {
    const char* name;
    bool withBackup;
    // Damages the closed store in `dir` (its path is dir/prefs.db).
    void (*damage)(StoreSalvageTest& test, const std::string& path);
    Outcome expected;
    int newRows;      // rows that read as "new" afterwards (-1: some, but not all)
    int oldRows;      // rows that read as "old" (from the backup)
    const char* logs;  // a fragment the log must hold
};

class DamagedStoresTest : public StoreSalvageTest, public testing::WithParamInterface<DamageCase> {};

const DamageCase kCases[] = {
    // A key index that disagrees with its table: rebuilt, every row kept.
    {"FlippedBytesInAnIndexPage", false,
     [](StoreSalvageTest&, const std::string& path) { Flip(path, FirstPageOfType(path, 0x0a) + kPage - 40, 8); },
     Outcome::Salvaged, kRows, 0, "rebuilt its key index"},
    // A table page gone and a backup of another moment: the rows belong together, so the
    // backup comes back whole rather than mixed with what the salvage kept.
    {"GarbledTableLeafWithABackup", true,
     [](StoreSalvageTest&, const std::string& path) { Flip(path, FirstPageOfType(path, 0x0d), 64); },
     Outcome::Restored, 0, kRows, "holds a different moment of play: restoring it whole"},
    {"TruncatedMidPage", false,
     [](StoreSalvageTest&, const std::string& path) { fs::resize_file(path, fs::file_size(path) / 2 + 100); },
     Outcome::Salvaged, -1, 0, "read the rows one by one"},
    {"GarbageWithABackup", true,
     [](StoreSalvageTest&, const std::string& path) { WriteBytes(path, std::string(8192, '\x7f')); },
     Outcome::Restored, 0, kRows, "restored from the backup of 2026-12-23 14:05"},
    {"GarbageAndNoBackup", false,
     [](StoreSalvageTest&, const std::string& path) { WriteBytes(path, std::string(8192, '\x7f')); },
     Outcome::NewAfterLoss, 0, 0, "nothing could be salvaged and no backup passes its check"},
    {"ZeroBytesAndNoBackup", false, [](StoreSalvageTest&, const std::string& path) { fs::resize_file(path, 0); },
     Outcome::NewAfterLoss, 0, 0, "is an empty file (0 bytes) and no backup can replace it; a new game starts"},
    {"ZeroBytesWithABackup", true, [](StoreSalvageTest&, const std::string& path) { fs::resize_file(path, 0); },
     Outcome::Restored, 0, kRows, "is an empty file (0 bytes); moved it aside"},
    // A backup that is itself damaged is passed over for an older one or for a new game.
    {"GarbageAndADamagedBackup", true,
     [](StoreSalvageTest&, const std::string& path) {
         WriteBytes(path, std::string(8192, '\x7f'));
         const auto backups = StoreBackups::List(StoreBackups::Folder(fs::path(path).parent_path()), "prefs.db");
         ASSERT_EQ(backups.size(), 1u);
         WriteBytes(backups[0].path, std::string(4096, '\x01'));
     },
     Outcome::NewAfterLoss, 0, 0, "fails its integrity check; skipped"},
};

TEST_P(DamagedStoresTest, KeepWhatReadsThenTheBackupThenStartAfresh) {
    const DamageCase& c = GetParam();
    BuildStore(c.withBackup);
    c.damage(*this, DbPath());
    const std::string damaged = ReadBytes(DbPath());
    log_.Clear();

    ASSERT_TRUE(PlayerPrefs::Open(dir_.path()));
    const auto report = PlayerPrefs::OpenReport();
    EXPECT_EQ(static_cast<int>(report.outcome), static_cast<int>(c.expected));
    EXPECT_TRUE(log_.Mentions(c.logs)) << testing::PrintToString(log_.errors());
    EXPECT_FALSE(log_.Mentions(Value("new", 1))) << "no value is ever logged";
    const int fresh = RowsWith("new"), old = RowsWith("old");
    if (c.newRows >= 0) {
        EXPECT_EQ(fresh, c.newRows);
    } else {
        EXPECT_TRUE(fresh > 0 && fresh < kRows) << fresh;
    }
    if (c.oldRows >= 0) {
        EXPECT_EQ(old, c.oldRows);
    } else {
        EXPECT_EQ(fresh + old, kRows) << "every row lost to the damage comes back from the backup";
    }
    if (c.expected == Outcome::Restored) {
        EXPECT_EQ(report.backupLocalSeconds, kLocalAtBackup);
    }

    // The damaged file is kept beside the store as it was found.
    bool keptAsFound = damaged.empty() && c.expected == Outcome::NewAfterLoss;  // nothing to keep
    for (const auto& entry : fs::directory_iterator(dir_.path()))
        keptAsFound = keptAsFound || (entry.path().filename().string().find("prefs.db.corrupt-") == 0 &&
                                      ReadBytes(entry.path()) == damaged);
    EXPECT_TRUE(keptAsFound);

    // What came back is a sound store: it takes sets and opens clean the next time.
    PlayerPrefs::SetString("after", "1");
    PlayerPrefs::Close();
    log_.Clear();
    ASSERT_TRUE(PlayerPrefs::Open(dir_.path()));
    EXPECT_EQ(static_cast<int>(PlayerPrefs::OpenReport().outcome), static_cast<int>(Outcome::Clean));
    EXPECT_EQ(PlayerPrefs::GetString("after", ""), "1");
    EXPECT_EQ(RowsWith("new") + RowsWith("old"), fresh + old);
    EXPECT_TRUE(log_.errors().empty()) << testing::PrintToString(log_.errors());
}

INSTANTIATE_TEST_SUITE_P(Damage, DamagedStoresTest, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<DamageCase>& p) { return std::string(p.param.name); });

TEST_F(StoreSalvageTest, RowsLostToDamageComeFromABackupOfTheSameMomentAndAreCounted) {
    ASSERT_TRUE(PlayerPrefs::Open(dir_.path()));
    SetAll("new");
    PlayerPrefs::BackupInBackground();
    ASSERT_FALSE(PlayerPrefs::WaitForBackup().empty());
    PlayerPrefs::Close();
    Flip(DbPath(), FirstPageOfType(DbPath(), 0x0d), 64);
    log_.Clear();

    ASSERT_TRUE(PlayerPrefs::Open(dir_.path()));
    const auto report = PlayerPrefs::OpenReport();
    EXPECT_EQ(static_cast<int>(report.outcome), static_cast<int>(Outcome::Salvaged));
    EXPECT_EQ(RowsWith("new"), kRows);
    EXPECT_GT(report.unreadableRows, 0u);
    EXPECT_EQ(report.rowsFromBackup, report.unreadableRows) << "each row the salvage could not read, and no more";
    EXPECT_EQ(report.salvagedRows + report.rowsFromBackup, static_cast<std::size_t>(kRows));
    EXPECT_TRUE(log_.Mentions(std::to_string(report.unreadableRows) + " row(s) did not read"))
        << testing::PrintToString(log_.errors());
}

// ---- the journal ----

// A run that backs up at "old", then writes "new" into the journal and is killed.
void KilledRunAfterABackup(const std::string& dir) {
    InAKilledRun([&] {
        PlayerPrefs::Open(dir);
        SetAll("old");
        PlayerPrefs::Save();  // the checkpoint: "old" is in the main file
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        SetAll("mid");
        PlayerPrefs::BackupInBackground();
        if (PlayerPrefs::WaitForBackup().empty()) _exit(1);
        SetAll("new");
    });
}

TEST_F(StoreSalvageTest, RemovedJournalIsLoggedAndABackupNewerThanTheCheckpointTakesItsPlace) {
    KilledRunAfterABackup(dir_.path());
    ASSERT_TRUE(fs::remove(DbPath() + "-wal"));

    ASSERT_TRUE(PlayerPrefs::Open(dir_.path()));
    EXPECT_TRUE(log_.Mentions("the journal is missing")) << testing::PrintToString(log_.errors());
    EXPECT_TRUE(log_.Mentions("since the last checkpoint are lost"));
    EXPECT_EQ(static_cast<int>(PlayerPrefs::OpenReport().outcome), static_cast<int>(Outcome::Restored));
    EXPECT_EQ(RowsWith("mid"), kRows) << "the backup is newer than what the main file held";
}

TEST_F(StoreSalvageTest, RemovedJournalWithNoNewerBackupKeepsTheMainFileAndSaysWhatWasLost) {
    InAKilledRun([&] {
        PlayerPrefs::Open(dir_.path());
        SetAll("old");
        PlayerPrefs::Save();
        SetAll("new");
    });
    ASSERT_TRUE(fs::remove(DbPath() + "-wal"));

    ASSERT_TRUE(PlayerPrefs::Open(dir_.path()));
    EXPECT_TRUE(log_.Mentions("the journal is missing"));
    EXPECT_EQ(static_cast<int>(PlayerPrefs::OpenReport().outcome), static_cast<int>(Outcome::Clean));
    EXPECT_EQ(RowsWith("old"), kRows);
}

TEST_F(StoreSalvageTest, DamagedJournalKeepsItsGoodFramesAndACopyOfItself) {
    InAKilledRun([&] {
        PlayerPrefs::Open(dir_.path());
        for (int i = 0; i < kRows; ++i) PlayerPrefs::SetString(Key(i), Value("new", i));  // one commit each
    });
    const std::string wal = DbPath() + "-wal";
    const std::string journal = ReadBytes(wal);
    const std::size_t frame = 24 + kPage;
    const std::size_t frames = (journal.size() - 32) / frame;
    ASSERT_GT(frames, 100u);
    Flip(wal, 32 + frames / 2 * frame + 24 + 100, 1);  // a byte inside the middle frame's page

    ASSERT_TRUE(PlayerPrefs::Open(dir_.path()));
    EXPECT_TRUE(log_.Mentions("the journal is damaged after frame")) << testing::PrintToString(log_.errors());
    EXPECT_TRUE(log_.Mentions("the damaged journal is kept at " + wal + ".corrupt-20261223-140500"));
    const int kept = RowsWith("new");
    EXPECT_GT(kept, 0) << "the commits before the damaged frame are kept";
    EXPECT_LT(kept, kRows);
    for (int i = 0; i < kept; ++i) EXPECT_EQ(PlayerPrefs::GetString(Key(i), ""), Value("new", i)) << "a prefix, in order";
    EXPECT_FALSE(ReadBytes(wal + ".corrupt-20261223-140500").empty());
}

TEST_F(StoreSalvageTest, AFrameTornByAKillInAnUnfinishedTransactionLosesNothing) {
    InAKilledRun([&] {
        PlayerPrefs::Open(dir_.path());
        SetAll("new");
    });
    // The kill came between the header and the page of the next transaction's first frame: a
    // header of this generation over bytes that do not match its checksum, and no commit after.
    const std::string wal = DbPath() + "-wal";
    std::string journal = ReadBytes(wal);
    const std::size_t frame = 24 + kPage;
    ASSERT_EQ((journal.size() - 32) % frame, 0u);
    std::string torn = journal.substr(journal.size() - frame);
    for (int i = 4; i < 8; ++i) torn[static_cast<std::size_t>(i)] = 0;  // not a commit
    torn[24 + 100] = static_cast<char>(torn[24 + 100] ^ 0x5a);
    journal += torn;
    std::ofstream(wal, std::ios::binary | std::ios::trunc) << journal;

    ASSERT_TRUE(PlayerPrefs::Open(dir_.path()));
    EXPECT_FALSE(log_.Mentions("the journal is damaged")) << testing::PrintToString(log_.errors());
    EXPECT_EQ(static_cast<int>(PlayerPrefs::OpenReport().outcome), static_cast<int>(Outcome::Clean));
    EXPECT_EQ(RowsWith("new"), kRows);
}

// ---- rolling backups ----

TEST_F(StoreSalvageTest, BackupsKeepTheNewestThreeAndTheLastOfEachOfTheTwoLatestEarlierDays) {
    ASSERT_TRUE(PlayerPrefs::Open(dir_.path()));
    const auto at = [](int day, int hour, int minute) { return engine::SecondsFromCivil(2026, 12, day, hour, minute); };
    // Played on the 15th, twice on the 20th and 21st, then four times on the 23rd.
    const std::int64_t times[] = {at(15, 10, 0), at(20, 9, 0),  at(20, 18, 0), at(21, 8, 0), at(21, 20, 0),
                                  at(23, 7, 0),  at(23, 7, 10), at(23, 7, 20), at(23, 7, 30)};
    for (const std::int64_t local : times) {
        clock_->SetUtcMillis((local - kOffset) * 1000);
        PlayerPrefs::SetString("taken", std::to_string(local));
        PlayerPrefs::BackupInBackground();
        ASSERT_FALSE(PlayerPrefs::WaitForBackup().empty());
    }
    std::vector<std::int64_t> kept;
    for (const auto& b : StoreBackups::List(StoreBackups::Folder(dir_.path()), PlayerPrefs::kFileName))
        kept.push_back(b.localSeconds);
    EXPECT_EQ(kept, (std::vector<std::int64_t>{at(23, 7, 30), at(23, 7, 20), at(23, 7, 10), at(21, 20, 0), at(20, 18, 0)}));

    // Each copy is whole, a single file, and holds the store as it was when taken.
    for (const auto& b : StoreBackups::List(StoreBackups::Folder(dir_.path()), PlayerPrefs::kFileName)) {
        prefs_test::RawDb copy(b.path, SQLITE_OPEN_READONLY);
        EXPECT_EQ(copy.Text("PRAGMA integrity_check"), "ok");
        EXPECT_EQ(copy.Value("taken"), std::to_string(b.localSeconds));
        EXPECT_EQ(copy.Text("PRAGMA journal_mode"), "delete");
    }
    EXPECT_TRUE(fs::exists(StoreBackups::Folder(dir_.path()) + "/prefs-20261223-073000.db"));
    EXPECT_TRUE(log_.lines().empty());
}

// Every file in `folder` by name.
std::vector<std::string> FilesIn(const std::string& folder) {
    std::vector<std::string> names;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(folder, ec)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// Waits up to ten seconds for `flag`: a test that goes wrong fails instead of hanging.
bool Await(const std::atomic<bool>& flag) {
    for (int i = 0; i < 10000 && !flag.load(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return flag.load();
}

TEST_F(StoreSalvageTest, AQuitDuringABackupLeavesNoCopyAndTheNextStartTakesAWholeOne) {
    const std::string folder = StoreBackups::Folder(dir_.path());
    ASSERT_TRUE(PlayerPrefs::Open(dir_.path()));
    SetAll("old");
    // The copy is held half made (its pages written, not yet checked or synced) until the quit.
    std::atomic<bool> held{false}, sawAbandon{false};
    StoreBackups::SetHoldForTests([&](const std::atomic<bool>& abandon) {
        held = true;
        sawAbandon = Await(abandon);
    });
    PlayerPrefs::BackupInBackground();
    ASSERT_TRUE(Await(held));
    EXPECT_EQ(FilesIn(folder), (std::vector<std::string>{"prefs-20261223-140500.db.partial"}));
    SetAll("new");
    // The game's quit: the flush on its quit signal, then the close.
    PlayerPrefs::Save();
    PlayerPrefs::Close();
    StoreBackups::SetHoldForTests(nullptr);
    EXPECT_TRUE(sawAbandon);
    EXPECT_TRUE(FilesIn(folder).empty()) << testing::PrintToString(FilesIn(folder));
    EXPECT_TRUE(log_.Mentions("abandoned"));
    EXPECT_TRUE(log_.errors().empty()) << testing::PrintToString(log_.errors());

    // The next start: the store as the quit left it, and a whole copy of it.
    ASSERT_TRUE(PlayerPrefs::Open(dir_.path()));
    EXPECT_EQ(PlayerPrefs::OpenReport().outcome, Outcome::Clean);
    EXPECT_EQ(RowsWith("new"), kRows);
    PlayerPrefs::BackupInBackground();
    const std::string copy = PlayerPrefs::WaitForBackup();
    ASSERT_FALSE(copy.empty());
    EXPECT_TRUE(StoreBackups::Passes(copy));
    EXPECT_EQ(prefs_test::RawDb(copy, SQLITE_OPEN_READONLY).Value(Key(7)), Value("new", 7));
}

TEST_F(StoreSalvageTest, APartialCopyLeftByAKillIsNeverRestoredAndTheNextCopyRemovesIt) {
    const std::string folder = StoreBackups::Folder(dir_.path());
    InAKilledRun([&] {
        if (!PlayerPrefs::Open(dir_.path())) _exit(1);
        SetAll("old");
        // Killed with the copy half made.
        StoreBackups::SetHoldForTests([](const std::atomic<bool>&) { _exit(0); });
        PlayerPrefs::BackupInBackground();
        PlayerPrefs::WaitForBackup();
        _exit(1);
    });
    EXPECT_EQ(FilesIn(folder), (std::vector<std::string>{"prefs-20261223-140500.db.partial"}));
    EXPECT_TRUE(StoreBackups::List(folder, PlayerPrefs::kFileName).empty());

    // A start a minute later with the store damaged beyond salvage: no copy to restore.
    WriteBytes(DbPath(), std::string(8192, '\x7f'));
    std::error_code ec;
    fs::remove(DbPath() + "-wal", ec);
    clock_->SetUtcMillis((kLocalAtBackup + 60 - kOffset) * 1000);
    ASSERT_TRUE(PlayerPrefs::Open(dir_.path()));
    EXPECT_EQ(PlayerPrefs::OpenReport().outcome, Outcome::NewAfterLoss);
    PlayerPrefs::SetString("after", "loss");
    PlayerPrefs::BackupInBackground();
    ASSERT_FALSE(PlayerPrefs::WaitForBackup().empty());
    EXPECT_EQ(FilesIn(folder), (std::vector<std::string>{"prefs-20261223-140600.db"}));
}

TEST(StoreBackupRotation, EarlierDaysCountOnlyWhenTheyHaveACopy) {
    const auto at = [](int day, int hour) { return engine::SecondsFromCivil(2026, 12, day, hour, 0); };
    const std::vector<engine::BackupFile> all = {
        {"a", at(23, 9)}, {"b", at(23, 8)}, {"c", at(23, 7)}, {"d", at(23, 6)},  // today
        {"e", at(10, 9)}, {"f", at(10, 8)}, {"g", at(3, 9)},  {"h", at(1, 9)}};
    EXPECT_EQ(StoreBackups::Expired(all, at(23, 12)), (std::vector<std::string>{"d", "f", "h"}));
    EXPECT_TRUE(StoreBackups::Expired({all[0], all[4]}, at(23, 12)).empty());
}

}  // namespace
