/*
 * Drives the key-value store through its static calls and checks what reached the disk with a
 * second, raw SQLite connection or by comparing file bytes. The store is shared by the whole
 * process, so the fixture points it at a temporary folder and closes it after the test. The first
 * tests set values, look at the file from outside, and often reopen to read them back. The later
 * ones put a damaged or foreign file in place while the store is closed, with the clock pinned
 * beforehand, because the name the old file is moved to is built from the local time.
 */
#include "engine/platform/PlayerPrefs.h"

#include "PrefsTestSupport.h"
#include "TempDir.h"
#include "engine/core/Application.h"
#include "engine/core/ResetRegistry.h"
#include "engine/core/WallClock.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;
using engine::PlayerPrefs;
using prefs_test::LogRecorder;
using prefs_test::RawDb;
using prefs_test::ReadBytes;
using prefs_test::WriteBytes;

class PlayerPrefsTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Application::SetPersistentDataPath(dir_.path()); }
    // Runs before dir_ is destroyed, so the store lets go of its files while the folder still
    // exists. The system clock is put back here although only a derived fixture replaces it, which
    // is why MovedAsideTest needs no TearDown of its own.
    void TearDown() override {
        PlayerPrefs::Close();
        engine::WallClock::UseSystem();
        engine::Application::SetPersistentDataPath("");
    }

    std::string DbPath() const { return dir_.File(PlayerPrefs::kFileName); }
    // Closing first means the values read next must come from the file and not from what the run
    // still held in memory. A failed open marks the test as failed but returns only from this
    // helper.
    void Reopen() {
        PlayerPrefs::Close();
        ASSERT_TRUE(PlayerPrefs::Open(dir_.path()));
    }
    // A file that is missing counts as 0 bytes, so a removed journal and a truncated one look the
    // same to the tests. Without the check, file_size would report an error as the largest
    // possible number, and a missing journal would pass as a full one.
    static std::uintmax_t SizeOf(const std::string& path) {
        std::error_code ec;
        const auto size = fs::file_size(path, ec);
        return ec ? 0 : size;
    }

    testing_support::TempDir dir_;
    LogRecorder log_;
};

TEST_F(PlayerPrefsTest, OpensInTheDataFolderOnFirstUse) {
    EXPECT_EQ(PlayerPrefs::FilePath(), "");
    // Asking for the path does not open the store, but this lookup does, even though the key is
    // not there.
    EXPECT_FALSE(PlayerPrefs::HasKey("anything"));
    EXPECT_EQ(PlayerPrefs::FilePath(), DbPath());
    EXPECT_TRUE(fs::exists(DbPath()));
    EXPECT_TRUE(log_.errors().empty());
}

TEST_F(PlayerPrefsTest, MissingKeyGivesTheDefaultWhileAnEmptyValueIsStillAValue) {
    EXPECT_EQ(PlayerPrefs::GetString("missing", "fallback"), "fallback");
    EXPECT_FALSE(PlayerPrefs::HasKey("missing"));

    PlayerPrefs::SetString("blank", "");
    EXPECT_TRUE(PlayerPrefs::HasKey("blank"));
    EXPECT_EQ(PlayerPrefs::GetString("blank", "fallback"), "");

    PlayerPrefs::SetString("level", "1");
    PlayerPrefs::SetString("level", "2");
    EXPECT_EQ(PlayerPrefs::GetString("level", ""), "2");
    Reopen();
    EXPECT_EQ(PlayerPrefs::GetString("level", ""), "2");
    EXPECT_EQ(PlayerPrefs::GetString("blank", "fallback"), "");
}

TEST_F(PlayerPrefsTest, EverySetIsInTheFileBeforeAnyFlush) {
    PlayerPrefs::SetString("coins", "120");
    // A separate connection sees only committed data, so finding the value here shows that the set
    // was committed by itself, with no Save or Close before it.
    RawDb other(DbPath());
    ASSERT_TRUE(other.ok());
    EXPECT_EQ(other.Value("coins"), "120");
    EXPECT_GT(SizeOf(DbPath() + "-wal"), 0u) << "the set should sit in the write-ahead journal";
}

TEST_F(PlayerPrefsTest, FlushLeavesEverythingInTheMainFileAlone) {
    for (int i = 0; i < 20; ++i) PlayerPrefs::SetString("key" + std::to_string(i), std::string(500, 'a' + i % 26));
    // Without this check the zero size after the flush would prove nothing, since the journal
    // might have been empty all along.
    ASSERT_GT(SizeOf(DbPath() + "-wal"), 0u);
    PlayerPrefs::Save();
    EXPECT_EQ(SizeOf(DbPath() + "-wal"), 0u) << "the journal should be checkpointed and truncated";

    // The main file on its own, without the journal, must hold every value.
    testing_support::TempDir copy;
    fs::copy_file(DbPath(), copy.File("prefs.db"));
    RawDb alone(copy.File("prefs.db"));
    ASSERT_TRUE(alone.ok());
    EXPECT_EQ(alone.Text("SELECT count(*) FROM prefs"), "20");
    // Key i holds 500 copies of the letter 'a' + i % 26, so key7 holds 'h'.
    EXPECT_EQ(alone.Value("key7"), std::string(500, 'h'));
    PlayerPrefs::Save();  // nothing changed: a no-op
    EXPECT_TRUE(log_.errors().empty());
}

TEST_F(PlayerPrefsTest, ABatchReachesTheFileWholeWhenItsOutermostScopeEnds) {
    PlayerPrefs::SetString("coins", "100");
    RawDb other(DbPath());
    ASSERT_TRUE(other.ok());
    {
        engine::PrefsBatch purchase;
        PlayerPrefs::SetString("coins", "40");
        {
            // The end of this inner scope must not commit. The checks after it run while purchase
            // is still open, and the file must still show 100 coins and no board.
            engine::PrefsBatch inner;
            PlayerPrefs::SetString("board", "dish on 3");
        }
        // Readable at once in the game, but nothing of it is in the file yet: a kill now keeps the old coins.
        EXPECT_EQ(PlayerPrefs::GetString("coins", ""), "40");
        EXPECT_EQ(other.Value("coins"), "100");
        EXPECT_EQ(other.Value("board"), std::nullopt);
    }
    EXPECT_EQ(other.Value("coins"), "40");
    EXPECT_EQ(other.Value("board"), "dish on 3");
}

TEST_F(PlayerPrefsTest, BackgroundFlushCheckpointsWhileSetsGoOn) {
    for (int i = 0; i < 20; ++i) PlayerPrefs::SetString("key" + std::to_string(i), std::string(500, 'a' + i % 26));
    PlayerPrefs::SaveInBackground();
    PlayerPrefs::SetString("later", "still committed at once");
    PlayerPrefs::SaveInBackground();  // the first may still run: never waits, never fails
    PlayerPrefs::Save();              // waits for the worker, then makes everything durable

    testing_support::TempDir copy;
    fs::copy_file(DbPath(), copy.File("prefs.db"));
    RawDb alone(copy.File("prefs.db"));
    ASSERT_TRUE(alone.ok());
    // The twenty numbered keys and "later", which was set between the two background flushes.
    EXPECT_EQ(alone.Text("SELECT count(*) FROM prefs"), "21");
    EXPECT_EQ(alone.Value("later"), "still committed at once");
    EXPECT_TRUE(log_.lines().empty());
}

TEST_F(PlayerPrefsTest, KeysAndValuesAreDataWhateverBytesTheyHold) {
    // Entries with a NUL inside pass their length, because a string built from a bare char pointer
    // stops at the first NUL: "nul", the NUL and "inside" make 3 + 1 + 6 = 10 bytes.
    const std::vector<std::pair<std::string, std::string>> entries = {
        {"it's", "say \"hi\""},
        {"'); DROP TABLE prefs; --", "x'); DELETE FROM prefs; --"},
        {std::string("nul\0inside", 10), std::string("\0\0\x01", 3)},
        {"\xff\xfe\x80 not utf-8", "\xc3\x28"},
        {"", "under the empty key"},
        {"line\nbreak\ttab", "%s %d ?1 :name @x $y"},
        {"long", std::string(200000, 'z')},
    };
    for (const auto& [key, value] : entries) PlayerPrefs::SetString(key, value);
    EXPECT_FALSE(PlayerPrefs::HasKey("nul")) << "a key must not end at its first NUL byte";

    Reopen();
    for (const auto& [key, value] : entries) {
        SCOPED_TRACE(testing::PrintToString(key));
        EXPECT_EQ(PlayerPrefs::GetString(key, "missing"), value);
    }
    RawDb raw(DbPath());
    // An equal count shows that no two keys were merged into one row and that the SQL in the
    // entries was stored rather than run.
    EXPECT_EQ(raw.Text("SELECT count(*) FROM prefs"), std::to_string(entries.size()));
    EXPECT_EQ(raw.Text("PRAGMA integrity_check"), "ok");
}

TEST_F(PlayerPrefsTest, WriteThatCannotLandStaysReadableIsLoggedAndLandsLater) {
    PlayerPrefs::SetString("level", "7");
    RawDb blocker(DbPath());
    // BEGIN IMMEDIATE takes SQLite's write lock at once. The store can still read the file, but
    // its writes fail until the ROLLBACK.
    ASSERT_TRUE(blocker.Exec("BEGIN IMMEDIATE"));

    const std::string secret = "ciphertext-that-never-appears-in-a-log";
    PlayerPrefs::SetString("coins-key", secret);
    PlayerPrefs::SetString("gems-key", secret + "2");
    EXPECT_EQ(PlayerPrefs::GetString("coins-key", ""), secret) << "the run must see what it set";
    EXPECT_EQ(PlayerPrefs::GetString("gems-key", ""), secret + "2");
    ASSERT_EQ(log_.errors().size(), 1u) << "one line when writing starts to fail, not one per set";
    EXPECT_TRUE(log_.Mentions("write failed"));
    EXPECT_FALSE(log_.Mentions(secret));
    EXPECT_FALSE(log_.Mentions("coins-key"));
    EXPECT_EQ(blocker.Value("coins-key"), std::nullopt);
    EXPECT_EQ(blocker.Value("level"), "7") << "a failed write must not touch what was there";

    ASSERT_TRUE(blocker.Exec("ROLLBACK"));
    // With the lock gone, this flush has to carry both held values to the file, and it must do so
    // without a second error line.
    PlayerPrefs::Save();
    EXPECT_EQ(blocker.Value("coins-key"), secret);
    EXPECT_EQ(blocker.Value("gems-key"), secret + "2");
    EXPECT_EQ(blocker.Value("level"), "7");
    EXPECT_EQ(log_.errors().size(), 1u);
}

TEST_F(PlayerPrefsTest, ClosingWithUnwrittenValuesSaysHowManyAreLost) {
    PlayerPrefs::SetString("kept", "1");
    {
        RawDb blocker(DbPath());
        ASSERT_TRUE(blocker.Exec("BEGIN IMMEDIATE"));
        PlayerPrefs::SetString("lost-a", "2");
        PlayerPrefs::SetString("lost-b", "3");
        // The lock is still held, so the close has no way to write the two values. "kept" was
        // committed before the lock was taken, so the count in the log is 2 and not 3.
        PlayerPrefs::Close();
        ASSERT_TRUE(blocker.Exec("ROLLBACK"));
    }
    EXPECT_TRUE(log_.Mentions("2 value(s) from this run that were never written"));
    Reopen();
    EXPECT_EQ(PlayerPrefs::GetString("kept", ""), "1");
    EXPECT_FALSE(PlayerPrefs::HasKey("lost-a"));
}

TEST_F(PlayerPrefsTest, UnusableFolderKeepsValuesInMemoryForTheRun) {
    // A plain file where a parent folder is needed makes the path unusable for any user, whereas
    // permission bits would not stop a test run as root.
    WriteBytes(dir_.File("not-a-folder"), "x");
    EXPECT_FALSE(PlayerPrefs::Open(dir_.File("not-a-folder/data")));
    EXPECT_EQ(PlayerPrefs::FilePath(), "");
    EXPECT_TRUE(log_.Mentions("cannot be written"));
    // Compared as int so that a mismatch prints readable numbers.
    EXPECT_EQ(static_cast<int>(PlayerPrefs::OpenReport().outcome),
              static_cast<int>(engine::StoreOpenReport::Outcome::MemoryOnly));

    PlayerPrefs::SetString("level", "3");
    EXPECT_EQ(PlayerPrefs::GetString("level", ""), "3");
    PlayerPrefs::Save();
    EXPECT_EQ(ReadBytes(dir_.File("not-a-folder")), "x");
}

TEST_F(PlayerPrefsTest, ResetClosesTheStoreSoTheNextUseFollowsTheDataFolder) {
    PlayerPrefs::SetString("first", "1");
    engine::ResetRegistry::ResetAll();
    EXPECT_EQ(PlayerPrefs::FilePath(), "");

    testing_support::TempDir second;
    engine::Application::SetPersistentDataPath(second.path());
    EXPECT_FALSE(PlayerPrefs::HasKey("first"));
    EXPECT_EQ(PlayerPrefs::FilePath(), second.File(PlayerPrefs::kFileName));
    PlayerPrefs::Close();
    // The reset closes a store but does not delete it: the first folder still has its value,
    // though the second store does not see it.
    EXPECT_EQ(RawDb(DbPath()).Value("first"), "1");
}

// ---- damaged files ----

// A store of a few hundred rows, flushed, so that it spans many pages of the main file.
void BuildStore(const std::string& directory) {
    ASSERT_TRUE(PlayerPrefs::Open(directory));
    // That is 90,000 bytes of values alone, so both an overwrite at offset 4096 and a cut at half
    // the size hit stored data.
    for (int i = 0; i < 300; ++i) PlayerPrefs::SetString("k" + std::to_string(i), std::string(300, 'v'));
    PlayerPrefs::Close();
}

// Replaces bytes in place, so the file keeps its size. The range must lie inside the file, though
// it may end exactly at its last byte.
void Overwrite(const std::string& path, std::size_t offset, const std::string& bytes) {
    std::string content = ReadBytes(path);
    ASSERT_GE(content.size(), offset + bytes.size());
    content.replace(offset, bytes.size(), bytes);
    WriteBytes(path, content);
}

// A 32-bit xorshift generator that gives the low byte of each state. The fixed seed makes the
// damage the same on each run, and it must not be zero, because xorshift never leaves zero.
std::string PseudoRandomBytes(std::size_t count) {
    std::string out(count, '\0');
    std::uint32_t x = 2463534242u;
    for (auto& c : out) {
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        c = static_cast<char>(x & 0xff);
    }
    return out;
}

// The name becomes the suffix of the test's name, so it has to be unique and made of letters and
// digits. The apply member is a plain function pointer, so its lambdas cannot capture and receive
// the folder as an argument.
struct Damage {
    const char* name;
    void (*apply)(const std::string& directory);
    bool rowsStillRead = false;  // some rows survive the damage and are salvaged
};

const Damage kDamages[] = {
    {"GarbageBytes", [](const std::string& d) { WriteBytes(d + "/prefs.db", PseudoRandomBytes(8192)); }},
    {"GarbledPage",
     [](const std::string& d) {
         BuildStore(d);
         // Bytes 4096 to 4607 are overwritten. SQLite's header at the start of the file stays
         // intact, so the file still looks like a database until its content is read.
         Overwrite(d + "/prefs.db", 4096, std::string(512, '\x5a'));
     }},
    {"TruncatedFile",
     [](const std::string& d) {
         BuildStore(d);
         fs::resize_file(d + "/prefs.db", fs::file_size(d + "/prefs.db") / 2);
     },
     true},
    {"FolderInTheWay", [](const std::string& d) { fs::create_directory(d + "/prefs.db"); }},
    {"ForeignTables",
     [](const std::string& d) {
         // A sound SQLite file that is not this store: being readable is not enough to be
         // accepted.
         RawDb(d + "/prefs.db", SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE)
             .Exec("CREATE TABLE scores(player TEXT, points INTEGER)");
     }},
    {"WrongColumns",
     [](const std::string& d) {
         // The table name is right and only the columns differ, so a check for the name alone
         // would let this file through.
         RawDb(d + "/prefs.db", SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE).Exec("CREATE TABLE prefs(k TEXT, v TEXT)");
     }},
};

// Stands at a known local time, so the name a damaged file is moved to is known.
class MovedAsideTest : public PlayerPrefsTest {
protected:
    void SetUp() override {
        PlayerPrefsTest::SetUp();
        // 05:15:00 on 23 December 2026, local time in UTC+8.
        const std::int64_t local = engine::SecondsFromCivil(2026, 12, 23, 5, 15, 0);
        // The clock takes UTC milliseconds and an offset in seconds. 05:15 local time less 8 hours
        // is 21:15 UTC on 22 December, so a name built from UTC would carry the wrong day and fail
        // to match AsidePath.
        engine::WallClock::Set(std::make_shared<engine::FakeWallClock>((local - 8 * 3600) * 1000, 8 * 3600));
    }
    std::string AsidePath() const { return DbPath() + ".corrupt-20261223-051500"; }
};

class DamagedStoreTest : public MovedAsideTest, public testing::WithParamInterface<Damage> {};

TEST_P(DamagedStoreTest, IsMovedAsideIntactAndWhatStillReadsIsKept) {
    GetParam().apply(dir_.path());
    const std::string damaged = ReadBytes(DbPath());
    log_.Clear();

    ASSERT_TRUE(PlayerPrefs::Open(dir_.path()));
    ASSERT_EQ(log_.errors().size(), 1u);
    EXPECT_NE(log_.errors()[0].find("is damaged"), std::string::npos) << log_.errors()[0];
    EXPECT_NE(log_.errors()[0].find("moved it aside to " + AsidePath()), std::string::npos) << log_.errors()[0];
    // Compared inside EXPECT_TRUE so that a failure does not print thousands of raw bytes.
    EXPECT_TRUE(ReadBytes(AsidePath()) == damaged) << "the damaged file is kept as it was found";

    // Only BuildStore writes k1, so it can be found only if it was salvaged from the damaged file.
    EXPECT_EQ(PlayerPrefs::HasKey("k1"), GetParam().rowsStillRead);
    PlayerPrefs::SetString("fresh", "start");
    Reopen();
    EXPECT_EQ(PlayerPrefs::GetString("fresh", ""), "start");
    EXPECT_EQ(log_.errors().size(), 1u) << "the new store opens cleanly";
}

INSTANTIATE_TEST_SUITE_P(Damage, DamagedStoreTest, testing::ValuesIn(kDamages),
                         [](const testing::TestParamInfo<Damage>& param) { return std::string(param.param.name); });

TEST_F(MovedAsideTest, DamagedStoreTakesItsJournalAlongSoNoStaleJournalMeetsTheNewStore) {
    BuildStore(dir_.path());
    // A run that ends without closing leaves its sets in the journal.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        PlayerPrefs::Open(dir_.path());
        for (int i = 0; i < 50; ++i) PlayerPrefs::SetString("late" + std::to_string(i), "journal only");
        // Ends the child without running destructors or exit handlers, so neither a close of the
        // store nor the child's copy of dir_ can touch the files the parent is about to examine.
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // Read before the open below, which moves the journal, so that the moved copy can be compared
    // with it.
    const std::string journal = ReadBytes(DbPath() + "-wal");
    ASSERT_FALSE(journal.empty());
    WriteBytes(DbPath(), PseudoRandomBytes(8192));

    ASSERT_TRUE(PlayerPrefs::Open(dir_.path()));
    EXPECT_TRUE(ReadBytes(AsidePath() + "-wal") == journal);
    EXPECT_FALSE(PlayerPrefs::HasKey("late0")) << "the old journal must not be replayed into the new store";
    PlayerPrefs::SetString("fresh", "start");
    Reopen();
    EXPECT_FALSE(PlayerPrefs::HasKey("late0"));
    EXPECT_EQ(PlayerPrefs::GetString("fresh", ""), "start");
}

TEST_F(MovedAsideTest, SecondDamageInTheSameSecondGetsItsOwnName) {
    for (int round = 0; round < 2; ++round) {
        PlayerPrefs::Close();
        // The sizes, 4096 and then 4097 bytes, tell the two damaged files apart. The clock does
        // not move between rounds, so both would get the same name, and the second takes the
        // suffix ".2".
        WriteBytes(DbPath(), PseudoRandomBytes(4096 + static_cast<std::size_t>(round)));
        ASSERT_TRUE(PlayerPrefs::Open(dir_.path()));
    }
    EXPECT_EQ(ReadBytes(AsidePath()).size(), 4096u);
    EXPECT_EQ(ReadBytes(AsidePath() + ".2").size(), 4097u);
}

}  // namespace
