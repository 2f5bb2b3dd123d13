// The store's recovery: values that no longer read, a damaged file salvaged or replaced by a
// backup, and a file that cannot be written (played from memory, tried again later).
#include "engine/platform/SqliteStore.h"

#include "engine/core/Log.h"
#include "engine/platform/SqliteStoreDetail.h"
#include "engine/platform/StoreBackups.h"
#include "engine/platform/StoreFiles.h"
#include "engine/platform/StoreSalvage.h"

#include <sqlite3.h>

#include <algorithm>
#include <filesystem>
#include <fmt/format.h>
#include <set>
#include <system_error>

namespace engine {

using namespace sqlite_store;

// Returns keys as stored; NameOf turns them into the names used in the report and the log. With no
// check installed the list is empty, so code that runs because the list holds something may use
// check_ without testing it for null.
std::vector<std::string> SqliteStore::Unreadable(const std::unordered_map<std::string, std::string>& rows) const {
    return check_ ? check_->Unreadable(rows) : std::vector<std::string>();
}

// Works on values_ as the open loaded it. The bad names go into the report first, so they are
// there whether a backup is restored, the old file is reopened or play goes on from memory.
void SqliteStore::CheckValues() {
    const std::vector<std::string> bad = Unreadable(values_);
    if (bad.empty()) return;
    for (const std::string& key : bad) report_.damagedValues.push_back(check_->NameOf(key));
    const std::string names = JoinNames(report_.damagedValues);
    // The values belong together (a board, its counters, the coins): a backup comes back whole.
    if (const std::optional<BackupFile> backup = NewestUsableBackup(nullptr)) {
        // Closed before the rename, so no SQLite connection is left on a file whose name is about
        // to go to another one.
        CloseHandle(true);
        std::string error;
        const std::string aside = StoreFiles::MoveAside(path_, error);
        if (!aside.empty()) {
            Log::Error(fmt::format("preference store {}: {} value(s) no longer read ({}); moved it aside to {}", path_,
                                   bad.size(), names, aside));
            if (RestoreBackup(*backup)) return;
            // The backup would not come back: the store as it was is still the most there is.
            std::error_code ec;
            // RestoreBackup removes its failed copy before it returns false, so the name is free
            // for the old file to come back to.
            std::filesystem::rename(aside, path_, ec);
            if (ec) Log::Error(fmt::format("preference store: cannot put {} back ({})", aside, ec.message()));
        } else {
            Log::Error(fmt::format("preference store {}: {} value(s) no longer read ({}) and it cannot be moved aside "
                                   "({})",
                                   path_, bad.size(), names, error));
        }
        std::string reason;
        // Reached with the handle closed, whether the move aside or the restore failed, so the
        // store has to be opened again before play can go on.
        if (OpenFile(reason) != Outcome::Ok) {
            // Neither the backup nor the file reopens: play on from memory with what was read.
            Log::Error(fmt::format("preference store {} cannot be reopened ({})", path_, reason));
            OpenInMemory(failRc_, reason);
            return;
        }
    }
    // Reached when no backup is usable, and also when one was found but could not be put in place.
    // Clearing valuesRead keeps this store from being copied into the backups.
    report_.outcome = StoreOpenReport::Outcome::PartlyLost;
    report_.valuesRead = false;
    Log::Error(fmt::format("preference store {}: {} value(s) no longer read and no backup has them ({}); they read "
                           "as new until they are saved again",
                           path_, bad.size(), names));
}

// Needs path_ and directory_ still set on entry. It leaves db_ null, which is how health and
// RetryWrite recognise this state, and fills values_ over a separate read-only connection when one
// can be had.
void SqliteStore::OpenInMemory(int rc, const std::string& reason) {
    CloseHandle(false);
    values_.clear();
    unwritten_.clear();
    report_.outcome = StoreOpenReport::Outcome::MemoryOnly;
    report_.writeProblem = Classify(rc, directory_);
    // Read without writing: the file stays as it is, and play goes on with its values.
    std::error_code ec;
    if (std::filesystem::exists(path_, ec)) {
        // A missing journal and one of zero length both count as empty. When the size cannot be
        // read, file_size returns the largest uintmax_t, so the journal counts as not empty and
        // immutable mode is not tried.
        const bool walEmpty = !std::filesystem::exists(path_ + "-wal", ec) || std::filesystem::file_size(path_ + "-wal", ec) == 0;
        // mode=ro goes first because it also reads commits that are still in the journal.
        // immutable=1 makes SQLite take no locks and ignore the journal: beside a 4096-byte -wal
        // it could load values older than the last commits, so the loop stops there and
        // valuesLoaded stays false.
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
            // A failed sqlite3_open_v2 usually still hands out a handle that carries the error, so
            // it is closed on both paths; closing null does nothing.
            sqlite3_close(db);
            if (readRc == SQLITE_OK) {
                report_.valuesLoaded = true;
                break;
            }
            // A read that failed partway may have left some rows behind. They must not pass for
            // the player's values or mix with the next attempt.
            values_.clear();
        }
    } else {
        report_.valuesLoaded = true;  // nothing to read: a first run
    }
    // RetryWrite refuses an empty retryPath_. Setting it only after a successful load keeps a run
    // that started from defaults from writing them over values it never saw.
    if (report_.valuesLoaded) retryPath_ = path_;
    Log::Error(fmt::format("preference store {} cannot be written ({}: {}); {}", path_, ProblemText(report_.writeProblem),
                           reason,
                           report_.valuesLoaded
                               ? fmt::format("playing on with its {} value(s) in memory and trying again", values_.size())
                               : std::string("its values cannot be read either; this run is not saved")));
    // Cleared last, because the log line above still prints it. From here filePath() says there is
    // no file.
    path_.clear();
}

// OpenFile loads the file's rows into values_, so two copies are taken first: `pending` holds what
// this run changed, `kept` the whole map in case the open fails.
bool SqliteStore::RetryWrite() {
    if (!open_ || db_ || retryPath_.empty()) return false;
    std::unordered_map<std::string, std::string> pending;
    // at() throws on a missing key, so this counts on unwritten_ naming only keys that values_
    // holds.
    for (const std::string& key : unwritten_) pending.emplace(key, values_.at(key));
    const auto kept = values_;
    path_ = retryPath_;
    std::string reason;
    if (OpenFile(reason) != Outcome::Ok) {
        // Still unavailable (or, found meanwhile, damaged: the next start deals with that).
        path_.clear();
        // The failed open may have changed both containers, so they go back to what they were.
        // retryPath_ is kept, and a later call can try again.
        values_ = kept;
        unwritten_.clear();
        for (const auto& [key, value] : pending) unwritten_.insert(key);
        return false;
    }
    // The file's rows as they are, then what this run changed on top.
    for (auto& [key, value] : pending) {
        // If the file holds 5 under a key and this run set it to 8, OpenFile has loaded 5; this
        // puts 8 back and queues the key. Rows the run did not change keep the file's value.
        values_.insert_or_assign(key, std::move(value));
        unwritten_.insert(key);
    }
    retryPath_.clear();
    report_.writeProblem = StoreWriteProblem::None;
    // Flush does nothing unless something is marked as changed.
    unflushed_ = true;
    // Counted before the write, which takes the keys it has written out of the set.
    const std::size_t count = unwritten_.size();
    // Still true when the write fails: the result says whether the store has its file again, not
    // whether the values are on disk. They wait for the next set or flush.
    if (!WriteUnwritten()) return true;
    Flush();
    Log::Info(fmt::format("preference store {} takes writes again; {} value(s) from this run written", path_, count));
    return true;
}

// Not const, because it takes in the result of a finished backup, without waiting for a running
// one. A closed store reports the backup flag but no write problem.
StoreHealth SqliteStore::health() {
    CollectBackup(false);
    StoreHealth health;
    health.backupsFailing = backupsFailing_;
    if (!open_) return health;
    // The order matters. The MemoryOnly outcome alone is not enough, since RetryWrite may have
    // opened the file since, hence the test of db_. Next comes the last failed write, judged by
    // its code and by the folder as it is now. The last case catches a file SQLite could open for
    // reading only, before a write has failed.
    if (report_.outcome == StoreOpenReport::Outcome::MemoryOnly && !db_) health.writeProblem = report_.writeProblem;
    else if (writeFailing_) health.writeProblem = Classify(lastWriteRc_, directory_);
    else if (db_ && sqlite3_db_readonly(db_, "main") == 1) health.writeProblem = StoreWriteProblem::ReadOnly;
    return health;
}

// Tries the salvaged rows, then a backup, then an empty store. Each of them is built at path_, so
// the damaged file has to leave that name first.
SqliteStore::Outcome SqliteStore::SalvageOrRestore(const std::string& reason) {
    std::string error;
    const std::string aside = StoreFiles::MoveAside(path_, error);
    // While the damaged file still holds the name nothing may be created there, so a failed move
    // ends the recovery with the file in place.
    if (aside.empty()) {
        Log::Error(fmt::format("preference store {} is damaged ({}) and could not be moved aside ({})", path_, reason,
                               error));
        return Outcome::Unavailable;
    }
    // The salvage works on a copy: the file moved aside stays exactly as it was found.
    const std::string work = path_ + ".salvage";
    // Clears what an interrupted salvage may have left: SQLite would take an old -wal beside the
    // new copy for that copy's own journal.
    StoreFiles::RemoveWithCompanions(work);
    SalvageResult salvage;
    if (StoreFiles::CopyFile(aside, work, error)) {
        // Commits not yet checkpointed exist only in the -wal, and SQLite finds it by name, so its
        // copy must be named after the work file.
        if (std::filesystem::exists(aside + "-wal")) StoreFiles::CopyFile(aside + "-wal", work + "-wal", error);
        salvage = StoreSalvage::Salvage(work);
    }
    StoreFiles::RemoveWithCompanions(work);

    if (!salvage.rows.empty()) {
        // The count is signed. Without the clamp, -1 would turn into 18446744073709551615 in a
        // 64-bit size_t.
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
            // The rows of the chosen backup are kept, because both the comparison and the filling
            // below need them.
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
                // The comparison runs one way. Keys whose salvaged value does not read are
                // skipped, and extra rows in the backup do not count against it, since those are
                // the ones to fill in. One readable row that is missing from the backup or differs
                // is enough to disagree.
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
                // Bad values are erased first because try_emplace leaves an existing key alone.
                // Say the salvage has A, which reads, and B, which does not, and the backup has A,
                // B and C: B goes, B and C come from the backup, and rowsFromBackup is 2.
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
                    // Here the salvaged values that do not read stay, so the backup supplies
                    // missing keys only. The loop ends after the first backup that can be read, so
                    // rows of several backups are never mixed.
                    for (auto& [key, value] : rows)
                        if (salvage.rows.try_emplace(key, std::move(value)).second) ++report_.rowsFromBackup;
                    report_.backupLocalSeconds = backup.localSeconds;
                    filled = fmt::format("; {} row(s) did not read, {} taken from the backup of {}", salvage.unreadable,
                                         report_.rowsFromBackup, StampText(backup.localSeconds));
                    break;
                }
                if (filled.empty()) filled = fmt::format("; {} row(s) did not read and no backup has them", salvage.unreadable);
                // Checked again on the merged rows, because this backup may have brought in values
                // that do not read either.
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
        // With A kept and B and C from the backup, 3 - 2 leaves 1 salvaged row.
        report_.salvagedRows = salvage.rows.size() - report_.rowsFromBackup;
        if (!Unreadable(salvage.rows).empty()) {
            report_.outcome = StoreOpenReport::Outcome::PartlyLost;
            report_.valuesRead = false;
        }
        // The new file has none of these rows, so each is queued for writing. The values are moved
        // out of salvage.rows, which is why the check for unreadable ones comes before this loop.
        for (auto& [key, value] : salvage.rows) {
            unwritten_.insert(key);
            values_.insert_or_assign(key, std::move(value));
        }
        if (!WriteUnwritten()) return Outcome::Unavailable;
        // Checkpoints and syncs the recovered rows before the log says they were kept.
        Flush();
        Log::Error(fmt::format("preference store {} is damaged ({}); moved it aside to {} as found; {}: kept {} "
                               "row(s){}",
                               path_, reason, aside,
                               salvage.reindexed ? "rebuilt its key index" : "read the rows one by one from the pages that still read",
                               report_.salvagedRows, filled));
        return Outcome::Ok;
    }
    // Also reached when the work copy could not be made, as that leaves no rows either. A backup
    // of any age will do, since there is nothing to compare it with.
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

// Takes the file name from path_, so it must be called while path_ is set. Rejected backups are
// logged and the search goes on to the next.
std::optional<BackupFile> SqliteStore::NewestUsableBackup(const std::filesystem::file_time_type* newerThan) const {
    const std::string fileName = std::filesystem::path(path_).filename().string();
    for (const BackupFile& backup : StoreBackups::List(StoreBackups::Folder(directory_), fileName)) {
        std::error_code ec;
        // Counts on List giving the newest first: once one is not newer, the rest are not looked
        // at. An equal time is not newer, and a time that cannot be read comes back as the
        // minimum, so it ends the search too.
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

// Whatever is at path_ is deleted, so the caller must have moved the old store aside. On failure
// path_ is left empty again, so the caller can put the old file back or build another.
bool SqliteStore::RestoreBackup(const BackupFile& backup) {
    std::string error;
    // A -wal left from the old store would be taken for the backup's journal and could be replayed
    // into it.
    StoreFiles::RemoveWithCompanions(path_);
    std::string reason;
    if (!StoreFiles::CopyFile(backup.path, path_, error) || OpenFile(reason) != Outcome::Ok) {
        Log::Error(fmt::format("preference store: cannot restore the backup {} ({})", backup.path,
                               error.empty() ? reason : error));
        StoreFiles::RemoveWithCompanions(path_);
        return false;
    }
    // Syncing the folder makes the new file's directory entry survive a power cut, not just its
    // contents.
    StoreFiles::SyncDirectory(directory_);
    // Set once the copy has opened, so a failed restore is not reported as one. Names already in
    // damagedValues stay, to tell what the backup recovered.
    report_.outcome = StoreOpenReport::Outcome::Restored;
    report_.backupLocalSeconds = backup.localSeconds;
    Log::Error(fmt::format("preference store {}: restored from the backup of {} ({}, {} row(s))", path_,
                           StampText(backup.localSeconds), backup.path, values_.size()));
    return true;
}

}  // namespace engine
