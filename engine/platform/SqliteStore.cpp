#include "engine/platform/SqliteStore.h"

#include "engine/core/Log.h"
#include "engine/core/WallClock.h"
#include "engine/platform/SqliteStoreDetail.h"
#include "engine/platform/StoreBackups.h"
#include "engine/platform/StoreFiles.h"
#include "engine/platform/StoreJournal.h"

#include <sqlite3.h>

#include <chrono>
#include <filesystem>
#include <fmt/format.h>
#include <optional>
#include <system_error>

namespace engine {

using namespace sqlite_store;

namespace {

constexpr const char* kCreateTable =
    "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, value TEXT NOT NULL)";
constexpr const char* kUpsert =
    "INSERT INTO prefs(key, value) VALUES(?1, ?2) ON CONFLICT(key) DO UPDATE SET value = excluded.value";

}  // namespace

SqliteStore::~SqliteStore() { Close(); }

bool SqliteStore::Open(const std::string& directory, const std::string& fileName) {
    Close();
    open_ = true;
    report_ = {};
    directory_ = directory;
    path_ = (std::filesystem::path(directory) / fileName).string();

    std::error_code ec;
    std::filesystem::create_directories(directory, ec);

    // Before SQLite replays the journal (and later overwrites what it did not replay).
    const JournalCheck journal = StoreJournal::Inspect(path_);
    if (journal.lostFrames > 0) {
        const std::string copy = journal.journalPresent ? StoreFiles::CopyAside(path_ + "-wal") : std::string();
        Log::Error(fmt::format("preference store {}: {}; the commits in {} frame(s) since the last checkpoint are "
                               "lost, the rest is kept{}",
                               path_, journal.problem, journal.lostFrames,
                               copy.empty() ? "" : "; the damaged journal is kept at " + copy));
    }
    const auto lastCheckpoint = std::filesystem::last_write_time(path_, ec);
    const bool hadCheckpoint = !ec;
    const bool emptyFile = hadCheckpoint && std::filesystem::is_regular_file(path_, ec) &&
                           std::filesystem::file_size(path_, ec) == 0 &&
                           (!std::filesystem::exists(path_ + "-wal", ec) || std::filesystem::file_size(path_ + "-wal", ec) == 0);

    // An empty file lost everything; a lost journal, what came after the last checkpoint.
    // Either way a backup written later holds more.
    std::string reason;
    Outcome outcome = Outcome::Ok;
    std::optional<BackupFile> newer;
    if (emptyFile) {
        newer = NewestUsableBackup(nullptr);
        if (!newer) {
            outcome = OpenFile(reason);
            if (outcome == Outcome::Ok) {
                // Also what a first run killed while it created the file leaves: a warning, not an error.
                report_.outcome = StoreOpenReport::Outcome::NewAfterLoss;
                Log::Warning(fmt::format("preference store {} is an empty file (0 bytes) and no backup can replace it; "
                                         "a new game starts",
                                         path_));
            }
        }
    } else {
        outcome = OpenFile(reason);
        if (outcome == Outcome::Ok && journal.lostFrames > 0 && hadCheckpoint) {
            newer = NewestUsableBackup(&lastCheckpoint);
            if (newer) CloseHandle(false);
        }
    }
    if (newer) {
        const std::string loss = emptyFile ? "is an empty file (0 bytes)" : "lost part of its journal";
        std::string error;
        const std::string aside = StoreFiles::MoveAside(path_, error);
        if (aside.empty()) Log::Error(fmt::format("preference store {} {} and cannot be moved aside ({})", path_, loss, error));
        else Log::Error(fmt::format("preference store {} {}; moved it aside to {}", path_, loss, aside));
        outcome = !aside.empty() && RestoreBackup(*newer) ? Outcome::Ok : OpenFile(reason);
    }
    if (outcome == Outcome::Damaged) outcome = SalvageOrRestore(reason);
    if (outcome == Outcome::Unavailable) {
        OpenInMemory(failRc_, reason);
        return false;
    }
    if (outcome != Outcome::Ok) {
        if (outcome == Outcome::Damaged) reason = "a new store is damaged too: " + reason;
        Log::Error(fmt::format("preference store {} cannot be used ({}); settings are kept in memory for this run only",
                               path_, reason));
        path_.clear();
        report_.outcome = StoreOpenReport::Outcome::MemoryOnly;
        return false;
    }
    if (report_.outcome == StoreOpenReport::Outcome::Clean) CheckValues();
    // A run that ended without a flush may have left sets in the journal: the first flush
    // always checkpoints and syncs.
    unflushed_ = true;
    return true;
}

SqliteStore::Outcome SqliteStore::OpenFile(std::string& reason) {
    reason.clear();
    values_.clear();
    unwritten_.clear();
    std::error_code ec;
    const bool existed = std::filesystem::exists(path_, ec);
    // Something else by the store's name (a folder) is no save: moved aside like a damaged one.
    if (existed && !std::filesystem::is_regular_file(path_, ec)) {
        reason = "open: not a file";
        return Outcome::Damaged;
    }
    int rc = sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                             nullptr);
    if (rc != SQLITE_OK) {
        if (!existed) {
            reason = "cannot create the file: " + Describe(rc, db_);
            failRc_ = rc;
            CloseHandle(false);
            return Outcome::Unavailable;
        }
        return Fail(rc, "open", reason);
    }
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_timeout(db_, kBusyTimeoutMs);

    // The full check, not quick_check: the file holds a few hundred rows, so reading every page
    // once per launch costs a couple of milliseconds even at a megabyte, and it also proves the
    // key index agrees with the table, which quick_check skips.
    std::string verdict;
    rc = QueryText(db_, "PRAGMA integrity_check", verdict);
    if (rc != SQLITE_OK) return Fail(rc, "integrity check", reason);
    if (verdict != "ok") {
        for (char& c : verdict)
            if (c == '\n') c = ' ';
        reason = "integrity check: " + verdict;
        CloseHandle(false);
        return Outcome::Damaged;
    }

    // Before anything is written, so that a file that is not ours is moved aside as it was.
    bool isNew = false;
    rc = CheckSchema(db_, isNew, reason);
    if (rc != SQLITE_OK) return Fail(rc, "schema", reason);

    std::string mode;
    rc = QueryText(db_, "PRAGMA journal_mode=WAL", mode);
    if (rc != SQLITE_OK) return Fail(rc, "journal mode", reason);
    if (mode != "wal") Log::Warning(fmt::format("preference store {}: journal mode is {}, not wal", path_, mode));
    rc = sqlite3_exec(db_, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return Fail(rc, "synchronous", reason);
    if (isNew) {
        rc = sqlite3_exec(db_, kCreateTable, nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) return Fail(rc, "create table", reason);
    }
    rc = sqlite3_prepare_v3(db_, kUpsert, -1, SQLITE_PREPARE_PERSISTENT, &upsert_, nullptr);
    if (rc != SQLITE_OK) return Fail(rc, "prepare", reason);
    rc = LoadRows();
    if (rc != SQLITE_OK) return Fail(rc, "read", reason);
    // A connection opened read-only stays so: play from memory and open the file again later.
    if (sqlite3_db_readonly(db_, "main") == 1) return Fail(SQLITE_READONLY, "open", reason);
    return Outcome::Ok;
}

// Closes the handle and sorts the failure into damaged (move the file aside) or unavailable.
SqliteStore::Outcome SqliteStore::Fail(int rc, const char* step, std::string& reason) {
    if (reason.empty()) reason = fmt::format("{}: {}", step, Describe(rc, db_));
    // SQLite opens a file it may not write read-only: whatever failed next, that is the cause.
    failRc_ = db_ && sqlite3_db_readonly(db_, "main") == 1 && !BlamesTheFile(rc) ? SQLITE_READONLY : rc;
    CloseHandle(false);
    return BlamesTheFile(rc) ? Outcome::Damaged : Outcome::Unavailable;
}

// A wrong shape counts as damage (SQLITE_CORRUPT): the store moves such a file aside as found.
int SqliteStore::CheckSchema(sqlite3* db, bool& isNew, std::string& reason) {
    sqlite3_stmt* st = nullptr;
    int rc = sqlite3_prepare_v2(db, "SELECT name, pk FROM pragma_table_info('prefs') ORDER BY cid", -1, &st,
                                nullptr);
    std::string columns;
    bool keyIsPrimary = false;
    if (rc == SQLITE_OK) {
        while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
            const std::string name = ColumnText(st, 0);
            if (name == "key") keyIsPrimary = sqlite3_column_int(st, 1) == 1;
            columns += (columns.empty() ? "" : ",") + name;
        }
    }
    sqlite3_finalize(st);
    if (rc != SQLITE_DONE) return rc;
    if (columns.empty()) {
        std::string tables;
        rc = QueryText(db, "SELECT count(*) FROM sqlite_schema", tables);
        if (rc != SQLITE_OK) return rc;
        isNew = tables == "0";
        if (isNew) return SQLITE_OK;
        reason = "schema: no prefs table";
        return SQLITE_CORRUPT;
    }
    if (columns != "key,value" || !keyIsPrimary) {
        reason = "schema: prefs has columns (" + columns + ")";
        return SQLITE_CORRUPT;
    }
    return SQLITE_OK;
}

int SqliteStore::LoadRows() { return LoadRowsFrom(db_); }

int SqliteStore::LoadRowsFrom(sqlite3* db) {
    sqlite3_stmt* st = nullptr;
    int rc = sqlite3_prepare_v2(db, "SELECT key, value FROM prefs", -1, &st, nullptr);
    int skipped = 0;
    if (rc == SQLITE_OK) {
        while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
            if (sqlite3_column_type(st, 0) == SQLITE_NULL || sqlite3_column_type(st, 1) == SQLITE_NULL) ++skipped;
            else values_.insert_or_assign(ColumnText(st, 0), ColumnText(st, 1));
        }
    }
    sqlite3_finalize(st);
    if (rc != SQLITE_DONE) {
        values_.clear();
        return rc;
    }
    if (skipped > 0) Log::Warning(fmt::format("preference store {}: skipped {} unreadable row(s)", path_, skipped));
    return SQLITE_OK;
}

void SqliteStore::Close() {
    CollectCheckpoint(true);
    // The store is whole without the copy and the next start takes one, so a copy still being
    // made is abandoned (it stops at its next step) rather than waited for.
    if (backupAbandon_) backupAbandon_->store(true, std::memory_order_release);
    CollectBackup(true);
    if (!open_) return;
    batchDepth_ = 0;
    Flush();
    if (!unwritten_.empty())
        Log::Error(fmt::format("preference store closed with {} value(s) from this run that were never written",
                               unwritten_.size()));
    CloseHandle(true);
    open_ = false;
    writeFailing_ = false;
    lastWriteRc_ = 0;
    failRc_ = 0;
    backupsFailing_ = false;
    retryPath_.clear();
    unflushed_ = false;
    directorySynced_ = false;
    directory_.clear();
    path_.clear();
    lastBackup_.clear();
    values_.clear();
    unwritten_.clear();
}

void SqliteStore::CloseHandle(bool checkpoint) {
    sqlite3_finalize(upsert_);
    upsert_ = nullptr;
    if (!db_) return;
    // A damaged file is closed as found, so that the copy moved aside is what was on disk.
    if (!checkpoint) sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    if (sqlite3_close(db_) != SQLITE_OK) Log::Warning("preference store: close failed: " + Describe(0, db_));
    db_ = nullptr;
}

const std::string* SqliteStore::Find(const std::string& key) const {
    const auto it = values_.find(key);
    return it == values_.end() ? nullptr : &it->second;
}

void SqliteStore::Set(const std::string& key, const std::string& value) {
    if (!open_) return;
    values_.insert_or_assign(key, value);
    unwritten_.insert(key);
    if (batchDepth_ == 0) WriteUnwritten();
}

void SqliteStore::EndBatch() {
    if (batchDepth_ == 0) return;
    if (--batchDepth_ == 0) WriteUnwritten();
}

// Writes every unwritten value: one statement in the usual case of a single one, otherwise
// one transaction, so a retry either lands whole or leaves the file as it was.
bool SqliteStore::WriteUnwritten() {
    if (unwritten_.empty()) return true;
    if (!db_) return false;  // memory only; Open said so once
    int rc = SQLITE_OK;
    if (unwritten_.size() == 1) {
        rc = Upsert(*unwritten_.begin(), values_.at(*unwritten_.begin()));
    } else {
        rc = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        for (auto it = unwritten_.begin(); rc == SQLITE_OK && it != unwritten_.end(); ++it)
            rc = Upsert(*it, values_.at(*it));
        if (rc == SQLITE_OK) rc = sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK && !sqlite3_get_autocommit(db_))
            sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    }
    if (rc != SQLITE_OK) {
        lastWriteRc_ = rc;
        if (!writeFailing_)
            Log::Error(fmt::format("preference store: write failed: {}; {} value(s) kept in memory and retried at "
                                   "the next write",
                                   Describe(rc, db_), unwritten_.size()));
        writeFailing_ = true;
        return false;
    }
    if (writeFailing_) Log::Info(fmt::format("preference store: writing again; {} value(s) caught up", unwritten_.size()));
    writeFailing_ = false;
    unwritten_.clear();
    unflushed_ = true;
    return true;
}

int SqliteStore::Upsert(const std::string& key, const std::string& value) {
    // Both bound with their lengths, so quotes and NUL bytes are data, never SQL.
    sqlite3_bind_text64(upsert_, 1, key.data(), key.size(), SQLITE_STATIC, SQLITE_UTF8);
    sqlite3_bind_text64(upsert_, 2, value.data(), value.size(), SQLITE_STATIC, SQLITE_UTF8);
    int rc = sqlite3_step(upsert_);
    sqlite3_reset(upsert_);
    sqlite3_clear_bindings(upsert_);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

void SqliteStore::Flush() {
    CollectCheckpoint(true);
    if (!db_) return;
    if (!WriteUnwritten()) {
        Log::Error(fmt::format("preference store: flush could not write {} value(s)", unwritten_.size()));
        return;
    }
    if (!unflushed_) return;
    // TRUNCATE copies the journal into the main file; with synchronous=NORMAL SQLite syncs the
    // journal before and the main file after, then empties the journal.
    int frames = 0;
    int copied = 0;
    const int rc = sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_TRUNCATE, &frames, &copied);
    if (rc != SQLITE_OK) {
        Log::Warning("preference store: checkpoint failed: " + Describe(rc, db_));
        return;
    }
    // The file itself (and its journal) were created in this folder; their names are durable
    // only once the folder is synced.
    if (!directorySynced_) directorySynced_ = StoreFiles::SyncDirectory(directory_);
    unflushed_ = false;
}

void SqliteStore::FlushInBackground() {
    CollectCheckpoint(false);
    if (!db_) return;
    if (!WriteUnwritten() || !unflushed_) return;
    if (checkpoint_.valid()) return;  // the previous one is still on the disk; the next call tries again
    unflushed_ = false;
    checkpoint_ = std::async(std::launch::async, &SqliteStore::CheckpointFile, path_, directory_, !directorySynced_);
}

void SqliteStore::CollectCheckpoint(bool wait) {
    if (!checkpoint_.valid()) return;
    if (!wait && checkpoint_.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return;
    const CheckpointResult result = checkpoint_.get();
    if (result.directorySynced) directorySynced_ = true;
    if (!result.ok) {
        unflushed_ = true;  // tried again by the next flush
        Log::Warning("preference store: background checkpoint failed: " + result.problem);
    }
}

void SqliteStore::BackupInBackground() {
    CollectBackup(false);
    if (!db_ || backup_.valid()) return;
    // A copy of values that did not read would push the good copies out of the rotation.
    if (!report_.valuesRead) return;
    const std::int64_t now = WallClock::Current().LocalMillis() / 1000;
    backupAbandon_ = std::make_shared<std::atomic<bool>>(false);
    backup_ = std::async(std::launch::async, [path = path_, folder = StoreBackups::Folder(directory_), now,
                                              abandon = backupAbandon_, check = check_] {
        std::string problem;
        std::string made = StoreBackups::Take(path, folder, now, problem, abandon.get(), check.get());
        if (made.empty()) made = "!" + problem;  // a failure, said on the main thread
        return made;
    });
}

std::string SqliteStore::WaitForBackup() {
    CollectBackup(true);
    return lastBackup_;
}

void SqliteStore::CollectBackup(bool wait) {
    if (!backup_.valid()) return;
    if (!wait && backup_.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return;
    const std::string result = backup_.get();
    backupAbandon_.reset();
    if (result == std::string("!") + StoreBackups::kAbandoned) {
        Log::Info("preference store: the backup being taken was abandoned at close; the next start takes one");
    } else if (!result.empty() && result[0] == '!') {
        Log::Warning("preference store: backup failed: " + result.substr(1));
        backupsFailing_ = true;
    } else {
        lastBackup_ = result;
        backupsFailing_ = false;
    }
}

// Runs on a worker thread with a connection of its own. PASSIVE never takes the writer's lock,
// so the main thread's commits go on meanwhile; frames committed later wait for the next one.
SqliteStore::CheckpointResult SqliteStore::CheckpointFile(std::string path, std::string directory, bool syncDirectory) {
    CheckpointResult result;
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc == SQLITE_OK) {
        sqlite3_busy_timeout(db, kBusyTimeoutMs);
        rc = sqlite3_exec(db, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr);
    }
    if (rc == SQLITE_OK) rc = sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        result.ok = false;
        result.problem = Describe(rc, db);
    }
    // No checkpoint from this connection at close: the main one owns the journal's size.
    if (db) {
        sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        sqlite3_close(db);
    }
    if (result.ok && syncDirectory) result.directorySynced = StoreFiles::SyncDirectory(directory);
    return result;
}

}  // namespace engine
