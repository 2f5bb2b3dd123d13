#include "engine/platform/SqliteStore.h"

#include "engine/core/Log.h"
#include "engine/core/WallClock.h"
#include "engine/platform/StoreBackups.h"
#include "engine/platform/StoreFiles.h"
#include "engine/platform/StoreJournal.h"
#include "engine/platform/StoreSalvage.h"

#include <sqlite3.h>

#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <optional>
#include <set>
#include <filesystem>
#include <fmt/format.h>
#include <system_error>

namespace engine {
namespace {

// Only this process uses the file; a lock held longer than this means something is wrong, and
// the main thread must not hang on it.
constexpr int kBusyTimeoutMs = 100;

constexpr const char* kCreateTable =
    "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, value TEXT NOT NULL)";
constexpr const char* kUpsert =
    "INSERT INTO prefs(key, value) VALUES(?1, ?2) ON CONFLICT(key) DO UPDATE SET value = excluded.value";

std::string Describe(int rc, sqlite3* db) {
    const char* message = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    return fmt::format("{} (code {})", message ? message : "unknown error", rc);
}

// Result codes that say something about the process or the machine, not about the file's
// contents: moving the file aside would not help and would hide the player's progress. A full
// disk shows up as an I/O error as often as SQLITE_FULL (the journal's shared memory cannot grow).
bool BlamesTheFile(int rc) {
    switch (rc & 0xff) {
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
        case SQLITE_NOMEM:
        case SQLITE_READONLY:
        case SQLITE_PERM:
        case SQLITE_AUTH:
        case SQLITE_INTERRUPT:
        case SQLITE_FULL:
        case SQLITE_IOERR:
        case SQLITE_CANTOPEN:
            return false;
        default:
            return true;
    }
}

bool DiskIsFull(const std::string& directory) {
    struct statvfs fs {};
    if (::statvfs(directory.empty() ? "." : directory.c_str(), &fs) != 0) return false;
    // Less than a few pages left is full for a store that grows its journal a page at a time.
    return static_cast<unsigned long long>(fs.f_bavail) * fs.f_frsize < 64 * 1024;
}

StoreWriteProblem Classify(int rc, const std::string& directory) {
    // The journal's shared memory that cannot grow is a full disk too.
    if ((rc & 0xff) == SQLITE_FULL || rc == SQLITE_IOERR_SHMSIZE || DiskIsFull(directory))
        return StoreWriteProblem::DiskFull;
    if ((rc & 0xff) == SQLITE_READONLY || (rc & 0xff) == SQLITE_PERM ||
        ::access(directory.empty() ? "." : directory.c_str(), W_OK) != 0)
        return StoreWriteProblem::ReadOnly;
    return StoreWriteProblem::CannotOpen;
}

const char* ProblemText(StoreWriteProblem problem) {
    switch (problem) {
        case StoreWriteProblem::DiskFull: return "the disk is full";
        case StoreWriteProblem::ReadOnly: return "the folder or file is read-only";
        case StoreWriteProblem::CannotOpen: return "the file cannot be opened for writing";
        case StoreWriteProblem::None: break;
    }
    return "no problem";
}

std::string JoinNames(const std::vector<std::string>& names) {
    std::string out;
    for (const std::string& name : names) out += (out.empty() ? "" : ", ") + name;
    return out;
}

// Percent-escapes what a URI filename may not hold as it stands.
std::string FileUri(const std::string& path, const char* query) {
    std::string uri = "file:";
    for (const char c : path) {
        if (c == '?' || c == '#' || c == '%') uri += fmt::format("%{:02X}", static_cast<unsigned char>(c));
        else uri += c;
    }
    return uri + "?" + query;
}

std::string ColumnText(sqlite3_stmt* st, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(st, column));
    return text ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(st, column))) : std::string();
}

// Runs a statement that gives one text row (a pragma) and returns that row's first column.
int QueryText(sqlite3* db, const char* sql, std::string& out) {
    sqlite3_stmt* st = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
    if (rc == SQLITE_OK) {
        rc = sqlite3_step(st);
        if (rc == SQLITE_ROW) {
            out = ColumnText(st, 0);
            rc = SQLITE_OK;
        } else if (rc == SQLITE_DONE) {
            out.clear();
            rc = SQLITE_OK;
        }
    }
    sqlite3_finalize(st);
    return rc;
}

std::string StampText(std::int64_t localSeconds) {
    const CivilDateTime t = CivilFromSeconds(localSeconds);
    return fmt::format("{:04}-{:02}-{:02} {:02}:{:02}", t.year, t.month, t.day, t.hour, t.minute);
}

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

std::vector<std::string> SqliteStore::Unreadable(const std::unordered_map<std::string, std::string>& rows) const {
    return check_ ? check_->Unreadable(rows) : std::vector<std::string>();
}

void SqliteStore::CheckValues() {
    const std::vector<std::string> bad = Unreadable(values_);
    if (bad.empty()) return;
    for (const std::string& key : bad) report_.damagedValues.push_back(check_->NameOf(key));
    const std::string names = JoinNames(report_.damagedValues);
    // The values belong together (a board, its counters, the coins): a backup comes back whole.
    if (const std::optional<BackupFile> backup = NewestUsableBackup(nullptr)) {
        CloseHandle(true);
        std::string error;
        const std::string aside = StoreFiles::MoveAside(path_, error);
        if (!aside.empty()) {
            Log::Error(fmt::format("preference store {}: {} value(s) no longer read ({}); moved it aside to {}", path_,
                                   bad.size(), names, aside));
            if (RestoreBackup(*backup)) return;
        } else {
            Log::Error(fmt::format("preference store {}: {} value(s) no longer read ({}) and it cannot be moved aside "
                                   "({})",
                                   path_, bad.size(), names, error));
        }
        std::string reason;
        if (OpenFile(reason) != Outcome::Ok) {
            // Neither the backup nor the file reopens: play on from memory with what was read.
            Log::Error(fmt::format("preference store {} cannot be reopened ({})", path_, reason));
            OpenInMemory(failRc_, reason);
            return;
        }
    }
    report_.outcome = StoreOpenReport::Outcome::PartlyLost;
    report_.valuesRead = false;
    Log::Error(fmt::format("preference store {}: {} value(s) no longer read and no backup has them ({}); they read "
                           "as new until they are saved again",
                           path_, bad.size(), names));
}

void SqliteStore::OpenInMemory(int rc, const std::string& reason) {
    CloseHandle(false);
    values_.clear();
    unwritten_.clear();
    report_.outcome = StoreOpenReport::Outcome::MemoryOnly;
    report_.writeProblem = Classify(rc, directory_);
    // Read without writing: the file stays as it is, and play goes on with its values.
    std::error_code ec;
    if (std::filesystem::exists(path_, ec)) {
        const bool walEmpty = !std::filesystem::exists(path_ + "-wal", ec) || std::filesystem::file_size(path_ + "-wal", ec) == 0;
        for (const char* query : {"mode=ro", "immutable=1"}) {
            // Without the journal's shared memory only an empty journal may be skipped.
            if (std::string(query) == "immutable=1" && !walEmpty) break;
            sqlite3* db = nullptr;
            int readRc = sqlite3_open_v2(FileUri(path_, query).c_str(), &db,
                                         SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX, nullptr);
            if (readRc == SQLITE_OK) {
                sqlite3_busy_timeout(db, kBusyTimeoutMs);
                readRc = LoadRowsFrom(db);
            }
            sqlite3_close(db);
            if (readRc == SQLITE_OK) {
                report_.valuesLoaded = true;
                break;
            }
            values_.clear();
        }
    } else {
        report_.valuesLoaded = true;  // nothing to read: a first run
    }
    if (report_.valuesLoaded) retryPath_ = path_;
    Log::Error(fmt::format("preference store {} cannot be written ({}: {}); {}", path_, ProblemText(report_.writeProblem),
                           reason,
                           report_.valuesLoaded
                               ? fmt::format("playing on with its {} value(s) in memory and trying again", values_.size())
                               : std::string("its values cannot be read either; this run is not saved")));
    path_.clear();
}

bool SqliteStore::RetryWrite() {
    if (!open_ || db_ || retryPath_.empty()) return false;
    std::unordered_map<std::string, std::string> pending;
    for (const std::string& key : unwritten_) pending.emplace(key, values_.at(key));
    const auto kept = values_;
    path_ = retryPath_;
    std::string reason;
    if (OpenFile(reason) != Outcome::Ok) {
        // Still unavailable (or, found meanwhile, damaged: the next start deals with that).
        path_.clear();
        values_ = kept;
        unwritten_.clear();
        for (const auto& [key, value] : pending) unwritten_.insert(key);
        return false;
    }
    // The file's rows as they are, then what this run changed on top.
    for (auto& [key, value] : pending) {
        values_.insert_or_assign(key, std::move(value));
        unwritten_.insert(key);
    }
    retryPath_.clear();
    report_.writeProblem = StoreWriteProblem::None;
    unflushed_ = true;
    const std::size_t count = unwritten_.size();
    if (!WriteUnwritten()) return true;
    Flush();
    Log::Info(fmt::format("preference store {} takes writes again; {} value(s) from this run written", path_, count));
    return true;
}

StoreHealth SqliteStore::health() {
    CollectBackup(false);
    StoreHealth health;
    health.backupsFailing = backupsFailing_;
    if (!open_) return health;
    if (report_.outcome == StoreOpenReport::Outcome::MemoryOnly && !db_) health.writeProblem = report_.writeProblem;
    else if (writeFailing_) health.writeProblem = Classify(lastWriteRc_, directory_);
    else if (db_ && sqlite3_db_readonly(db_, "main") == 1) health.writeProblem = StoreWriteProblem::ReadOnly;
    return health;
}

SqliteStore::Outcome SqliteStore::SalvageOrRestore(const std::string& reason) {
    std::string error;
    const std::string aside = StoreFiles::MoveAside(path_, error);
    if (aside.empty()) {
        Log::Error(fmt::format("preference store {} is damaged ({}) and could not be moved aside ({})", path_, reason,
                               error));
        return Outcome::Unavailable;
    }
    // The salvage works on a copy: the file moved aside stays exactly as it was found.
    const std::string work = path_ + ".salvage";
    StoreFiles::RemoveWithCompanions(work);
    SalvageResult salvage;
    if (StoreFiles::CopyFile(aside, work, error)) {
        if (std::filesystem::exists(aside + "-wal")) StoreFiles::CopyFile(aside + "-wal", work + "-wal", error);
        salvage = StoreSalvage::Salvage(work);
    }
    StoreFiles::RemoveWithCompanions(work);

    if (!salvage.rows.empty()) {
        report_.unreadableRows = static_cast<std::size_t>(std::max<std::int64_t>(salvage.unreadable, 0));
        const std::vector<std::string> bad = Unreadable(salvage.rows);
        // What the salvage lost, rows gone and values that no longer read, is taken from the
        // newest backup in which every value reads, but only when that backup agrees with every
        // row the salvage kept: then it is the same moment of play. Otherwise the values would
        // mix two moments (a board of one, coins of another) and the backup comes back whole.
        std::string filled;
        if (salvage.unreadable > 0 || !bad.empty()) {
            std::optional<BackupFile> good;
            std::unordered_map<std::string, std::string> backupRows;
            for (const BackupFile& backup : StoreBackups::List(StoreBackups::Folder(directory_),
                                                               std::filesystem::path(path_).filename().string())) {
                std::unordered_map<std::string, std::string> rows;
                if (!StoreBackups::ReadRows(backup.path, rows) || !Unreadable(rows).empty()) continue;
                good = backup;
                backupRows = std::move(rows);
                break;
            }
            if (good) {
                const std::set<std::string> badKeys(bad.begin(), bad.end());
                bool agrees = true;
                for (const auto& [key, value] : salvage.rows) {
                    if (badKeys.count(key)) continue;
                    const auto it = backupRows.find(key);
                    if (it == backupRows.end() || it->second != value) {
                        agrees = false;
                        break;
                    }
                }
                for (const std::string& key : bad) report_.damagedValues.push_back(check_->NameOf(key));
                if (!agrees) {
                    Log::Error(fmt::format("preference store {} is damaged ({}); moved it aside to {} as found; the "
                                           "salvage lost {} row(s) and {} value(s) do not read, and the newest good "
                                           "backup holds a different moment of play: restoring it whole",
                                           path_, reason, aside, salvage.unreadable, bad.size()));
                    if (RestoreBackup(*good)) return Outcome::Ok;
                }
                for (const std::string& key : bad) salvage.rows.erase(key);
                for (auto& [key, value] : backupRows)
                    if (salvage.rows.try_emplace(key, std::move(value)).second) ++report_.rowsFromBackup;
                report_.backupLocalSeconds = good->localSeconds;
                filled = fmt::format("; {} row(s) did not read and {} value(s) no longer read, {} taken from the "
                                     "backup of {}, which agrees with the rest",
                                     salvage.unreadable, bad.size(), report_.rowsFromBackup,
                                     StampText(good->localSeconds));
            } else {
                // No backup reads whole: keep the most there is, rows from any backup that has them.
                for (const BackupFile& backup : StoreBackups::List(StoreBackups::Folder(directory_),
                                                                   std::filesystem::path(path_).filename().string())) {
                    std::unordered_map<std::string, std::string> rows;
                    if (!StoreBackups::ReadRows(backup.path, rows)) continue;
                    for (auto& [key, value] : rows)
                        if (salvage.rows.try_emplace(key, std::move(value)).second) ++report_.rowsFromBackup;
                    report_.backupLocalSeconds = backup.localSeconds;
                    filled = fmt::format("; {} row(s) did not read, {} taken from the backup of {}", salvage.unreadable,
                                         report_.rowsFromBackup, StampText(backup.localSeconds));
                    break;
                }
                if (filled.empty()) filled = fmt::format("; {} row(s) did not read and no backup has them", salvage.unreadable);
                for (const std::string& key : Unreadable(salvage.rows)) report_.damagedValues.push_back(check_->NameOf(key));
                if (!report_.damagedValues.empty())
                    filled += fmt::format("; {} value(s) no longer read and no backup has them ({})",
                                          report_.damagedValues.size(), JoinNames(report_.damagedValues));
            }
        }
        std::string openReason;
        const Outcome outcome = OpenFile(openReason);
        if (outcome != Outcome::Ok) return outcome;
        report_.outcome = StoreOpenReport::Outcome::Salvaged;
        report_.salvagedRows = salvage.rows.size() - report_.rowsFromBackup;
        if (!Unreadable(salvage.rows).empty()) {
            report_.outcome = StoreOpenReport::Outcome::PartlyLost;
            report_.valuesRead = false;
        }
        for (auto& [key, value] : salvage.rows) {
            unwritten_.insert(key);
            values_.insert_or_assign(key, std::move(value));
        }
        if (!WriteUnwritten()) return Outcome::Unavailable;
        Flush();
        Log::Error(fmt::format("preference store {} is damaged ({}); moved it aside to {} as found; {}: kept {} "
                               "row(s){}",
                               path_, reason, aside,
                               salvage.reindexed ? "rebuilt its key index" : "read the rows one by one from the pages that still read",
                               report_.salvagedRows, filled));
        return Outcome::Ok;
    }
    if (const std::optional<BackupFile> backup = NewestUsableBackup(nullptr)) {
        Log::Error(fmt::format("preference store {} is damaged ({}) and nothing could be salvaged; moved it aside "
                               "to {} as found",
                               path_, reason, aside));
        if (RestoreBackup(*backup)) return Outcome::Ok;
    }
    Log::Error(fmt::format("preference store {} is damaged ({}); nothing could be salvaged and no backup passes its "
                           "check; moved it aside to {} and started a new store",
                           path_, reason, aside));
    std::string openReason;
    const Outcome outcome = OpenFile(openReason);
    if (outcome == Outcome::Ok) report_.outcome = StoreOpenReport::Outcome::NewAfterLoss;
    return outcome;
}

std::optional<BackupFile> SqliteStore::NewestUsableBackup(const std::filesystem::file_time_type* newerThan) const {
    const std::string fileName = std::filesystem::path(path_).filename().string();
    for (const BackupFile& backup : StoreBackups::List(StoreBackups::Folder(directory_), fileName)) {
        std::error_code ec;
        if (newerThan && !(std::filesystem::last_write_time(backup.path, ec) > *newerThan)) return std::nullopt;
        std::unordered_map<std::string, std::string> rows;
        if (!StoreBackups::ReadRows(backup.path, rows)) {
            Log::Warning(fmt::format("preference store: backup {} fails its integrity check; skipped", backup.path));
            continue;
        }
        if (const std::vector<std::string> bad = Unreadable(rows); !bad.empty()) {
            Log::Warning(fmt::format("preference store: backup {} holds {} value(s) that no longer read; skipped",
                                     backup.path, bad.size()));
            continue;
        }
        return backup;
    }
    return std::nullopt;
}

bool SqliteStore::RestoreBackup(const BackupFile& backup) {
    std::string error;
    StoreFiles::RemoveWithCompanions(path_);
    std::string reason;
    if (!StoreFiles::CopyFile(backup.path, path_, error) || OpenFile(reason) != Outcome::Ok) {
        Log::Error(fmt::format("preference store: cannot restore the backup {} ({})", backup.path,
                               error.empty() ? reason : error));
        StoreFiles::RemoveWithCompanions(path_);
        return false;
    }
    StoreFiles::SyncDirectory(directory_);
    report_.outcome = StoreOpenReport::Outcome::Restored;
    report_.backupLocalSeconds = backup.localSeconds;
    Log::Error(fmt::format("preference store {}: restored from the backup of {} ({}, {} row(s))", path_,
                           StampText(backup.localSeconds), backup.path, values_.size()));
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
