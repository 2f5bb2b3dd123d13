// Values that no longer read, backups that must not rot, and a disk that cannot be written: what
// the store does when the file is sound but its contents or the machine are not.
#include "engine/platform/PlayerPrefs.h"

#include "PrefsTestSupport.h"
#include "TempDir.h"
#include "engine/core/Application.h"
#include "engine/core/WallClock.h"
#include "engine/platform/StoreBackups.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <memory>

namespace {

namespace fs = std::filesystem;
using engine::PlayerPrefs;
using engine::StoreBackups;
using prefs_test::LogRecorder;
using prefs_test::RawDb;
using ValueOutcome = engine::StoreOpenReport::Outcome;

// A value reads unless it starts with '!': the stand-in for a ciphertext that no longer decrypts.
class BangCheck : public engine::StoreValueCheck {
public:
    // The keys come out of an unordered map in no fixed order, so they are sorted before the tests
    // compare whole lists. An empty value counts as readable.
    std::vector<std::string> Unreadable(const std::unordered_map<std::string, std::string>& rows) const override {
        std::vector<std::string> out;
        for (const auto& [key, value] : rows)
            if (!value.empty() && value[0] == '!') out.push_back(key);
        std::sort(out.begin(), out.end());
        return out;
    }
    // Row "v3" is reported as "value v3", the form the tests look for in damagedValues and in the
    // log.
    std::string NameOf(const std::string& key) const override { return "value " + key; }
};

// RowsOf gives 12 when the whole store belongs to one generation and 11 when a single row was lost
// or changed.
constexpr int kValueRows = 12;
std::string RowKey(int i) { return "v" + std::to_string(i); }

// ---- a disk that fails: SQLite's own file system with writes refused ----

enum class DiskFault { None, Full, Unreadable, ReadOnly };
// The file callbacks consult this on each call, so a fault can begin or end while a file is open.
// It is atomic because file work need not happen on the thread that sets it.
std::atomic<DiskFault> diskFault{DiskFault::None};
sqlite3_vfs* realVfs = nullptr;
// SQLite keeps the pointer it is given at registration, so this and the method table below must
// live as long as the process.
sqlite3_vfs faultyVfs;

// SQLite sees only an sqlite3_file pointer, so base has to stay the first member for the casts
// back to FaultyFile to hold.
struct FaultyFile {
    sqlite3_file base;
    sqlite3_file* real;  // follows this struct in the same allocation
};
sqlite3_io_methods faultyMethods;

// Covers the full disk only; the unreadable fault is handled in FaultyRead and the read-only one
// in FaultyOpen.
bool Failing() { return diskFault.load() == DiskFault::Full; }
sqlite3_file* Real(sqlite3_file* f) { return reinterpret_cast<FaultyFile*>(f)->real; }

// Closes the real file but frees nothing: both structs lie in memory that SQLite allocated and
// releases itself.
int FaultyClose(sqlite3_file* f) {
    const int rc = Real(f)->pMethods ? Real(f)->pMethods->xClose(Real(f)) : SQLITE_OK;
    return rc;
}
// Reports an I/O error rather than wrong bytes, so the file stays sound and merely cannot be
// reached. Reads keep working under the other faults.
int FaultyRead(sqlite3_file* f, void* p, int n, sqlite3_int64 at) {
    if (diskFault.load() == DiskFault::Unreadable) return SQLITE_IOERR_READ;
    return Real(f)->pMethods->xRead(Real(f), p, n, at);
}
// A refused write leaves the file untouched, with no partial data. Overwriting existing pages is
// refused too, not just growth.
int FaultyWrite(sqlite3_file* f, const void* p, int n, sqlite3_int64 at) {
    return Failing() ? SQLITE_FULL : Real(f)->pMethods->xWrite(Real(f), p, n, at);
}
int FaultyTruncate(sqlite3_file* f, sqlite3_int64 size) {
    return Failing() ? SQLITE_FULL : Real(f)->pMethods->xTruncate(Real(f), size);
}
// From here the calls are passed on unchanged, apart from the shared memory mapping. Each hands
// over Real(f), because the real methods would misread the wrapper as their own file struct.
int FaultySync(sqlite3_file* f, int flags) { return Real(f)->pMethods->xSync(Real(f), flags); }
int FaultySize(sqlite3_file* f, sqlite3_int64* size) { return Real(f)->pMethods->xFileSize(Real(f), size); }
int FaultyLock(sqlite3_file* f, int level) { return Real(f)->pMethods->xLock(Real(f), level); }
int FaultyUnlock(sqlite3_file* f, int level) { return Real(f)->pMethods->xUnlock(Real(f), level); }
int FaultyCheckLock(sqlite3_file* f, int* out) { return Real(f)->pMethods->xCheckReservedLock(Real(f), out); }
int FaultyControl(sqlite3_file* f, int op, void* arg) { return Real(f)->pMethods->xFileControl(Real(f), op, arg); }
int FaultySector(sqlite3_file* f) { return Real(f)->pMethods->xSectorSize(Real(f)); }
int FaultyDevice(sqlite3_file* f) { return Real(f)->pMethods->xDeviceCharacteristics(Real(f)); }
// The journal's shared memory cannot grow on a full disk: SQLite's "disk I/O error" at open.
int FaultyShmMap(sqlite3_file* f, int page, int size, int extend, void volatile** out) {
    // The extend flag is not looked at, so mapping a region that already exists fails as well.
    if (Failing()) return SQLITE_IOERR_SHMSIZE;
    return Real(f)->pMethods->xShmMap(Real(f), page, size, extend, out);
}
int FaultyShmLock(sqlite3_file* f, int offset, int n, int flags) { return Real(f)->pMethods->xShmLock(Real(f), offset, n, flags); }
void FaultyShmBarrier(sqlite3_file* f) { Real(f)->pMethods->xShmBarrier(Real(f)); }
int FaultyShmUnmap(sqlite3_file* f, int remove) { return Real(f)->pMethods->xShmUnmap(Real(f), remove); }

// The first argument would be the wrapper, so it is ignored and realVfs is passed on in its place.
int FaultyOpen(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* f, int flags, int* outFlags) {
    auto* file = reinterpret_cast<FaultyFile*>(f);
    // Adding one to the pointer steps over the whole wrapper, to the room that szOsFile reserved
    // for the real file.
    file->real = reinterpret_cast<sqlite3_file*>(file + 1);
    // As a folder without write access: files open for reading only, none can be created.
    if (diskFault.load() == DiskFault::ReadOnly && (flags & SQLITE_OPEN_READWRITE))
        flags = (flags & ~(SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE)) | SQLITE_OPEN_READONLY;
    // Under the read-only fault, a request for READWRITE and CREATE arrives here as READONLY, so
    // opening a file that does not exist fails.
    const int rc = realVfs->xOpen(realVfs, name, file->real, flags, outFlags);
    if (rc == SQLITE_OK && outFlags) *outFlags = flags;
    // SQLite calls xClose whenever pMethods is set, even after a failed open. Copying the real
    // file's null or non-null state keeps that rule for the wrapper.
    file->base.pMethods = file->real->pMethods ? &faultyMethods : nullptr;
    return rc;
}

// Installed once as the default file system of the process; harmless while no fault is set.
void InstallFaultyDisk() {
    // A second pass would find the wrapper as the default file system and store it in realVfs, and
    // FaultyOpen would then call itself without end.
    static bool installed = false;
    if (installed) return;
    installed = true;
    realVfs = sqlite3_vfs_find(nullptr);
    // Copying the whole struct keeps the real functions for deleting, checking and resolving
    // paths, so no fault touches those; only xOpen is replaced.
    faultyVfs = *realVfs;
    faultyVfs.zName = "faulty-disk";
    // SQLite allocates this many bytes per file: the wrapper first, then the real file struct
    // directly behind it.
    faultyVfs.szOsFile = static_cast<int>(sizeof(FaultyFile)) + realVfs->szOsFile;
    faultyVfs.xOpen = FaultyOpen;
    // Version 2 includes the shared memory calls but not the two memory mapping ones, which are
    // null here. Without mapped pages, reads of the database have to come through FaultyRead.
    faultyMethods = {2,           FaultyClose,     FaultyRead,      FaultyWrite,    FaultyTruncate, FaultySync,
                     FaultySize,  FaultyLock,      FaultyUnlock,    FaultyCheckLock, FaultyControl, FaultySector,
                     FaultyDevice, FaultyShmMap,   FaultyShmLock,   FaultyShmBarrier, FaultyShmUnmap, nullptr,
                     nullptr};
    // The 1 makes this the default, so connections that name no file system use it from now on, in
    // later tests as well.
    sqlite3_vfs_register(&faultyVfs, 1);
}

class StoreValueCheckTest : public ::testing::Test {
protected:
    // The value check is in place before a test opens the store, so the first open already runs
    // with it.
    void SetUp() override {
        engine::Application::SetPersistentDataPath(dir_.path());
        // This is in milliseconds; the 1798000000 handed to StoreBackups::Take further down is the
        // same moment in seconds.
        clock_ = std::make_shared<engine::FakeWallClock>(1798000000000LL, 0);
        engine::WallClock::Set(clock_);
        PlayerPrefs::SetValueCheck(std::make_shared<BangCheck>());
    }
    void TearDown() override {
        // Cleared first, so that closing works on a healthy disk and no fault leaks into the next
        // test, even when an assertion ended this one early.
        diskFault = DiskFault::None;
        PlayerPrefs::Close();
        PlayerPrefs::SetValueCheck(nullptr);
        engine::WallClock::UseSystem();
        engine::Application::SetPersistentDataPath("");
    }

    std::string DbPath() const { return dir_.File(PlayerPrefs::kFileName); }
    std::string Folder() const { return StoreBackups::Folder(dir_.path()); }

    // Row i holds the generation followed by its number, so "good" puts "good3" in v3. Values thus
    // show both which generation and which row they came from.
    void SetGeneration(const std::string& generation) {
        engine::PrefsBatch batch;
        for (int i = 0; i < kValueRows; ++i) PlayerPrefs::SetString(RowKey(i), generation + std::to_string(i));
    }
    // Each match adds one. A missing row reads as the empty default and does not count.
    int RowsOf(const std::string& generation) {
        int n = 0;
        for (int i = 0; i < kValueRows; ++i) n += PlayerPrefs::GetString(RowKey(i), "") == generation + std::to_string(i);
        return n;
    }
    // Returns the path of the new backup, or an empty string when none was made.
    std::string Backup() {
        clock_->AdvanceSeconds(60);  // a name of its own
        PlayerPrefs::BackupInBackground();
        return PlayerPrefs::WaitForBackup();
    }
    // Changes one value behind the store's back, as a flipped character in a ciphertext would.
    static void Spoil(const std::string& path, const std::string& key) {
        // Used only while the store is closed. A failed assertion here leaves just this helper,
        // not the test that called it.
        RawDb db(path);
        ASSERT_TRUE(db.ok());
        // The row "new3" becomes "!new3". The database file itself stays valid, so only the value
        // check can notice the change.
        const std::string sql = "UPDATE prefs SET value = '!' || value WHERE key = '" + key + "'";
        ASSERT_TRUE(db.Exec(sql.c_str()));
    }
    // A closed store at "good" with a backup of it, then played on to "new" and closed.
    void GoodBackupThenNewer() {
        ASSERT_TRUE(PlayerPrefs::Open(dir_.path()));
        SetGeneration("good");
        ASSERT_FALSE(Backup().empty());
        // The live file is now ahead of its backup, so counting "good" against "new" rows tells
        // which of the two a later open used.
        SetGeneration("new");
        PlayerPrefs::Close();
    }
    std::size_t BackupCount() const { return StoreBackups::List(Folder(), PlayerPrefs::kFileName).size(); }

    testing_support::TempDir dir_;
    std::shared_ptr<engine::FakeWallClock> clock_;
    LogRecorder log_;
};

TEST_F(StoreValueCheckTest, AValueThatNoLongerReadsBringsTheNewestGoodBackupBackWhole) {
    GoodBackupThenNewer();
    // Only one of the twelve rows is damaged; the other eleven still hold readable "new" values.
    Spoil(DbPath(), RowKey(3));

    ASSERT_TRUE(PlayerPrefs::Open(dir_.path()));
    const auto report = PlayerPrefs::OpenReport();
    EXPECT_EQ(static_cast<int>(report.outcome), static_cast<int>(ValueOutcome::Restored));
    EXPECT_EQ(report.damagedValues, std::vector<std::string>{"value v3"});
    // All twelve must be "good". Patching v3 alone from the backup would give one here and leave a
    // mix of two moments.
    EXPECT_EQ(RowsOf("good"), kValueRows) << "the board, its counters and the coins come back together";
    EXPECT_TRUE(log_.Mentions("no longer read (value v3)")) << testing::PrintToString(log_.errors());
    bool keptAside = false;
    for (const auto& entry : fs::directory_iterator(dir_.path()))
        keptAside = keptAside || entry.path().filename().string().rfind("prefs.db.corrupt-", 0) == 0;
    EXPECT_TRUE(keptAside) << "the store as found is kept beside the restored one";
}

TEST_F(StoreValueCheckTest, WithNoGoodBackupTheValueReadsAsNewAndNothingIsBackedUp) {
    // The only backup holds the damage too.
    ASSERT_TRUE(PlayerPrefs::Open(dir_.path()));
    SetGeneration("good");
    ASSERT_FALSE(Backup().empty());
    PlayerPrefs::Close();
    const auto backups = StoreBackups::List(Folder(), PlayerPrefs::kFileName);
    ASSERT_EQ(backups.size(), 1u);
    // The same row is spoiled in both files, so the backup fails the value check just as the store
    // does.
    Spoil(backups[0].path, RowKey(5));
    Spoil(DbPath(), RowKey(5));

    ASSERT_TRUE(PlayerPrefs::Open(dir_.path()));
    const auto report = PlayerPrefs::OpenReport();
    EXPECT_EQ(static_cast<int>(report.outcome), static_cast<int>(ValueOutcome::PartlyLost));
    EXPECT_FALSE(report.valuesRead);
    EXPECT_EQ(report.damagedValues, std::vector<std::string>{"value v5"});
    // Only v5 falls back to its default, which leaves 11 of the 12 rows.
    EXPECT_EQ(RowsOf("good"), kValueRows - 1) << "the rest of the store is kept";
    EXPECT_TRUE(log_.Mentions("holds 1 value(s) that no longer read; skipped"));
    EXPECT_TRUE(Backup().empty()) << "a copy of a store with an unreadable value would rot the rotation";
    EXPECT_EQ(BackupCount(), 1u);
}

TEST_F(StoreValueCheckTest, ADamagedStoreStartedFourTimesFindsTheGoodProgressEachTime) {
    GoodBackupThenNewer();
    for (int start = 0; start < 4; ++start) {
        SCOPED_TRACE(start);
        // A different row each time, v0 to v3. From the second round on, the damage hits the store
        // restored in the round before.
        Spoil(DbPath(), RowKey(start));
        ASSERT_TRUE(PlayerPrefs::Open(dir_.path()));
        EXPECT_EQ(static_cast<int>(PlayerPrefs::OpenReport().outcome), static_cast<int>(ValueOutcome::Restored));
        EXPECT_EQ(RowsOf("good"), kValueRows);
        Backup();  // what the ten-minute schedule does while the player plays on
        PlayerPrefs::Close();
    }
    // The backup files are read directly, so the result does not depend on what the open store
    // holds in memory.
    for (const auto& backup : StoreBackups::List(Folder(), PlayerPrefs::kFileName)) {
        std::unordered_map<std::string, std::string> rows;
        ASSERT_TRUE(StoreBackups::ReadRows(backup.path, rows));
        EXPECT_TRUE(BangCheck().Unreadable(rows).empty()) << backup.path << " holds a value that does not read";
    }
}

TEST_F(StoreValueCheckTest, ANewCopyThatDoesNotReadBackReplacesNoOlderOne) {
    ASSERT_TRUE(PlayerPrefs::Open(dir_.path()));
    SetGeneration("good");
    const std::string first = Backup();
    ASSERT_FALSE(first.empty());
    // Written through the normal interface, so the file is sound and the open store itself now
    // holds a value that fails the check.
    PlayerPrefs::SetString(RowKey(0), "!written by a build that cannot read it");
    // Take copies from the file, so the value has to be there first.
    PlayerPrefs::Save();

    std::string problem;
    const BangCheck check;
    // One hour past the fixture's start time, and so later than the first backup, taken at 60
    // seconds. A refusal returns an empty path and puts the reason in problem.
    EXPECT_TRUE(StoreBackups::Take(DbPath(), Folder(), 1798000000 + 3600, problem, nullptr, &check).empty());
    EXPECT_NE(problem.find("1 value(s) that do not read"), std::string::npos) << problem;
    const auto left = StoreBackups::List(Folder(), PlayerPrefs::kFileName);
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left[0].path, first);
}

// ---- a disk that cannot be written is not damage ----

TEST_F(StoreValueCheckTest, AFullDiskAtStartMovesNothingAsideAndWritesEverythingOnceThereIsRoom) {
    // Must come before Open, because a connection keeps the file system it was opened with.
    InstallFaultyDisk();
    ASSERT_TRUE(PlayerPrefs::Open(dir_.path()));
    SetGeneration("saved");
    // With "saved" in the backup and "newest" in the store, a needless restore would show up in
    // the row count.
    ASSERT_FALSE(Backup().empty());
    SetGeneration("newest");
    PlayerPrefs::Close();
    // Drops earlier messages, so the check for a restore below sees only what the failed open
    // logs.
    log_.Clear();

    diskFault = DiskFault::Full;
    EXPECT_FALSE(PlayerPrefs::Open(dir_.path()));
    const auto report = PlayerPrefs::OpenReport();
    EXPECT_EQ(static_cast<int>(report.outcome), static_cast<int>(ValueOutcome::MemoryOnly));
    EXPECT_EQ(static_cast<int>(report.writeProblem), static_cast<int>(engine::StoreWriteProblem::DiskFull));
    // A full disk refuses writes but not reads, so the progress can still be loaded.
    EXPECT_TRUE(report.valuesLoaded);
    EXPECT_EQ(RowsOf("newest"), kValueRows) << "play goes on with the newest progress, not a backup";
    EXPECT_EQ(static_cast<int>(PlayerPrefs::Health().writeProblem), static_cast<int>(engine::StoreWriteProblem::DiskFull));
    for (const auto& entry : fs::directory_iterator(dir_.path()))
        EXPECT_EQ(entry.path().filename().string().find(".corrupt-"), std::string::npos) << entry.path();
    EXPECT_FALSE(log_.Mentions("restored from the backup"));

    PlayerPrefs::SetString(RowKey(0), "played while full");
    EXPECT_FALSE(PlayerPrefs::RetryWrite()) << "still full";
    diskFault = DiskFault::None;
    EXPECT_TRUE(PlayerPrefs::RetryWrite());
    EXPECT_EQ(static_cast<int>(PlayerPrefs::Health().writeProblem), static_cast<int>(engine::StoreWriteProblem::None));
    PlayerPrefs::Close();

    // Opening again shows that the retry reached the file and not just memory.
    ASSERT_TRUE(PlayerPrefs::Open(dir_.path()));
    EXPECT_EQ(static_cast<int>(PlayerPrefs::OpenReport().outcome), static_cast<int>(ValueOutcome::Clean));
    EXPECT_EQ(PlayerPrefs::GetString(RowKey(0), ""), "played while full");
    EXPECT_EQ(RowsOf("newest"), kValueRows - 1);
}

TEST_F(StoreValueCheckTest, ASaveThatCannotBeReadIsNeverWrittenOverByTheGameInMemory) {
    InstallFaultyDisk();
    ASSERT_TRUE(PlayerPrefs::Open(dir_.path()));
    SetGeneration("saved");
    PlayerPrefs::Close();

    diskFault = DiskFault::Unreadable;
    EXPECT_FALSE(PlayerPrefs::Open(dir_.path()));
    // This sets the case apart from the full disk, where the values were loaded and a later retry
    // may write them.
    EXPECT_FALSE(PlayerPrefs::OpenReport().valuesLoaded);
    EXPECT_TRUE(log_.Mentions("this run is not saved"));
    SetGeneration("a new game");
    diskFault = DiskFault::None;
    // The disk works again by now, so the refusal can only come from the store remembering that it
    // never read the save.
    EXPECT_FALSE(PlayerPrefs::RetryWrite()) << "a new game must not land on the save it could not read";
    PlayerPrefs::Close();

    ASSERT_TRUE(PlayerPrefs::Open(dir_.path()));
    EXPECT_EQ(RowsOf("saved"), kValueRows);
}

TEST_F(StoreValueCheckTest, AReadOnlyFolderPlaysFromMemoryAndSavesOnceItCanBeWritten) {
    InstallFaultyDisk();
    ASSERT_TRUE(PlayerPrefs::Open(dir_.path()));
    SetGeneration("saved");
    PlayerPrefs::Close();

    diskFault = DiskFault::ReadOnly;
    EXPECT_FALSE(PlayerPrefs::Open(dir_.path()));
    EXPECT_EQ(static_cast<int>(PlayerPrefs::Health().writeProblem), static_cast<int>(engine::StoreWriteProblem::ReadOnly))
        << testing::PrintToString(log_.errors());
    // The folder refuses writing only, so the saved values are still available during play.
    EXPECT_EQ(RowsOf("saved"), kValueRows);
    PlayerPrefs::SetString(RowKey(4), "played read-only");
    EXPECT_FALSE(PlayerPrefs::RetryWrite());
    diskFault = DiskFault::None;
    EXPECT_TRUE(PlayerPrefs::RetryWrite());
    PlayerPrefs::Close();
    // Read through a separate connection after closing, to show that the value is in the file.
    EXPECT_EQ(RawDb(DbPath()).Value(RowKey(4)), "played read-only");
    for (const auto& entry : fs::directory_iterator(dir_.path()))
        EXPECT_EQ(entry.path().filename().string().find(".corrupt-"), std::string::npos) << entry.path();
}

TEST_F(StoreValueCheckTest, ADiskThatFillsWhilePlayingIsToldAndCaughtUp) {
    InstallFaultyDisk();
    ASSERT_TRUE(PlayerPrefs::Open(dir_.path()));
    SetGeneration("saved");
    // Set while the store is open, so this fault meets a running game rather than a start.
    diskFault = DiskFault::Full;
    PlayerPrefs::SetString(RowKey(1), "while full");
    EXPECT_EQ(static_cast<int>(PlayerPrefs::Health().writeProblem), static_cast<int>(engine::StoreWriteProblem::DiskFull));
    diskFault = DiskFault::None;
    // No RetryWrite here: the next ordinary write has to succeed and clear the reported problem.
    PlayerPrefs::SetString(RowKey(2), "after");
    EXPECT_EQ(static_cast<int>(PlayerPrefs::Health().writeProblem), static_cast<int>(engine::StoreWriteProblem::None));
    PlayerPrefs::Close();
    // Checks v1, the value refused while the disk was full, since v2 alone arriving would mean
    // that progress was lost.
    EXPECT_EQ(RawDb(DbPath()).Value(RowKey(1)), "while full");
}

}  // namespace
