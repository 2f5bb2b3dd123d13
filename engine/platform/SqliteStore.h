#pragma once
// The key/value file behind PlayerPrefs: one SQLite table, read once into memory at open, with
// every set committed at once. Reads never touch the disk.
//
// A set that cannot be written (disk full, file locked, read-only) stays in memory for the rest
// of the run, is logged, and is written again at the next set or flush; values already on disk
// are never touched by a failed write. Nothing here logs a key or a value.
//
// Main thread only; FlushInBackground hands the slow part of a flush to a worker thread with
// its own connection.
#include "engine/platform/StoreBackups.h"
#include "engine/platform/StoreValueCheck.h"

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <future>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

// Why values cannot reach the disk: the machine's trouble, never the file's, so nothing is moved
// aside for it.
enum class StoreWriteProblem {
    None,
    DiskFull,    // no space left on the disk that holds the data folder
    ReadOnly,    // the folder or the file may not be written
    CannotOpen,  // the file cannot be opened or written for another reason (an I/O error)
};

// What the last Open found and did, for the layers above to tell the player.
struct StoreOpenReport {
    enum class Outcome {
        Clean,          // the file (or a new one, where there was none) opened as it was
        Salvaged,       // damaged; the readable rows were kept in a new file
        Restored,       // damaged beyond salvage, older than a backup, or holding values that no
                        // longer read: a backup took its place
        NewAfterLoss,   // damaged or empty, nothing to salvage and no usable backup: a new store
        PartlyLost,     // some values no longer read and no backup has them: they read as defaults
        MemoryOnly,     // no file can be written this run (see writeProblem, valuesLoaded)
    };
    Outcome outcome = Outcome::Clean;
    // Local wall-clock seconds (as if UTC) of the backup restored, or of the one that filled in
    // rows the salvage could not read; 0 when none.
    std::int64_t backupLocalSeconds = 0;
    std::size_t salvagedRows = 0;
    // Rows the salvage knows existed but could not read.
    std::size_t unreadableRows = 0;
    std::size_t rowsFromBackup = 0;
    // Names (the value check's) of the values that did not read at open: recovered when the
    // outcome is Restored or Salvaged, left to their defaults when PartlyLost.
    std::vector<std::string> damagedValues;
    // Every value read at this start, after whatever recovery: only such a store is backed up.
    bool valuesRead = true;
    // MemoryOnly: why, and whether the file's values could still be read (play goes on with them
    // and they are written once the file takes writes again).
    StoreWriteProblem writeProblem = StoreWriteProblem::None;
    bool valuesLoaded = false;
};

// What the store can do right now, for a notice while playing.
struct StoreHealth {
    StoreWriteProblem writeProblem = StoreWriteProblem::None;
    // The last backup could not be written (e.g. the backups folder is a file or read-only).
    bool backupsFailing = false;
};

class SqliteStore {
public:
    SqliteStore() = default;
    ~SqliteStore();
    SqliteStore(const SqliteStore&) = delete;
    SqliteStore& operator=(const SqliteStore&) = delete;

    // Opens DIRECTORY/FILENAME, creating both when missing. A file that cannot be opened, fails
    // its integrity check or holds some other schema is renamed aside with a time stamp (kept as
    // found) and salvaged: the rows that still read go into a new file, rows that do not are
    // taken from the newest backup when one has them. With nothing to salvage the newest backup
    // that passes its check is restored; with none, a new store starts. A journal that lost
    // commits (missing or damaged) keeps what it can, and a backup newer than the last checkpoint
    // takes the store's place. Every such step is logged. Returns false when no file can be used:
    // the store then lives in memory only for this run.
    bool Open(const std::string& directory, const std::string& fileName);
    // Flushes and closes. Logs how many values are lost when some were never written.
    void Close();

    // True between Open and Close, with or without a file behind it.
    bool isOpen() const { return open_; }
    // Full path of the file in use, or empty when there is none.
    const std::string& filePath() const { return path_; }
    const StoreOpenReport& openReport() const { return report_; }
    // Values set in this run that are not on disk yet.
    std::size_t unwrittenCount() const { return unwritten_.size(); }
    // Takes the result of a finished backup first, so a failing one is seen at once.
    StoreHealth health();

    // The game's reading of its values; install before Open. Without one every value reads.
    void SetValueCheck(std::shared_ptr<const StoreValueCheck> check) { check_ = std::move(check); }
    // A store that opened in memory only because the file could not be written tries to open it
    // again; on success the values set meanwhile are written. True when it now has its file.
    bool RetryWrite();

    // The value under `key`, or nullptr. The pointer stays valid until the next Set or Close.
    const std::string* Find(const std::string& key) const;
    // Stores `value` under `key` and commits it to the file (at the end of the batch, in one).
    void Set(const std::string& key, const std::string& value);
    // Sets between BeginBatch and the matching EndBatch are committed together by the last
    // EndBatch, so a kill keeps all of them or none. Batches nest.
    void BeginBatch() { ++batchDepth_; }
    void EndBatch();
    // Writes anything still unwritten, then checkpoints the journal into the main file and syncs
    // it, so the values survive a power cut. Does nothing when nothing changed since the last one.
    void Flush();
    // Writes anything unwritten now, then checkpoints and syncs on a worker thread, so the
    // caller never waits for the disk. Skipped while the previous one still runs.
    void FlushInBackground();

    // Copies the store into DIRECTORY/backups on a worker thread (SQLite's online backup) and
    // removes the expired copies; named after the wall clock's local time. Skipped while the
    // previous one still runs or when there is no file. Close abandons one still running.
    void BackupInBackground();
    // Waits for a running backup; returns the path of the last one finished (empty if none).
    std::string WaitForBackup();

    // On an open connection: a file with no tables is new (`isNew`); one with tables must hold
    // the store's table, shaped as the store writes it. A wrong shape gives SQLITE_CORRUPT with
    // `reason` saying why; other codes are SQLite's own.
    static int CheckSchema(sqlite3* db, bool& isNew, std::string& reason);

private:
    struct CheckpointResult {
        bool ok = true;
        bool directorySynced = false;
        std::string problem;
    };
    static CheckpointResult CheckpointFile(std::string path, std::string directory, bool syncDirectory);
    // Waits for a background checkpoint (if `wait`) or takes its result when it has finished.
    void CollectCheckpoint(bool wait);

    enum class Outcome { Ok, Damaged, Unavailable };

    Outcome OpenFile(std::string& reason);
    Outcome SalvageOrRestore(const std::string& reason);
    // The values of an opened store that do not read; a good backup takes its place when one has them.
    void CheckValues();
    // After an open that failed for the machine's sake: the values, read without writing, and why.
    void OpenInMemory(int rc, const std::string& reason);
    // Names of the values in `rows` that do not read (none without a check).
    std::vector<std::string> Unreadable(const std::unordered_map<std::string, std::string>& rows) const;
    // The newest backup that passes its check and whose every value reads; with `newerThan`, only
    // one written after that time.
    std::optional<BackupFile> NewestUsableBackup(const std::filesystem::file_time_type* newerThan) const;
    // Puts `backup` in place of the store (already moved aside) and opens it.
    bool RestoreBackup(const BackupFile& backup);
    void CollectBackup(bool wait);
    Outcome Fail(int rc, const char* step, std::string& reason);
    int LoadRows();
    int LoadRowsFrom(sqlite3* db);
    bool WriteUnwritten();
    int Upsert(const std::string& key, const std::string& value);
    void CloseHandle(bool checkpoint);

    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    bool open_ = false;
    bool writeFailing_ = false;
    int lastWriteRc_ = 0;
    int failRc_ = 0;  // the code of the last open that failed for the machine's sake
    bool backupsFailing_ = false;
    std::shared_ptr<const StoreValueCheck> check_;
    std::string retryPath_;  // memory only with the file's values: where RetryWrite looks
    bool unflushed_ = false;
    bool directorySynced_ = false;
    int batchDepth_ = 0;
    std::future<CheckpointResult> checkpoint_;
    std::future<std::string> backup_;
    std::shared_ptr<std::atomic<bool>> backupAbandon_;  // set by Close for the running backup
    std::string lastBackup_;
    StoreOpenReport report_;
    std::string directory_;
    std::string path_;
    std::unordered_map<std::string, std::string> values_;
    std::set<std::string> unwritten_;
};

}  // namespace engine
