/*
 * Makes, checks, lists and prunes timestamped SQLite copies of the preference store. Take drives
 * the work: it clears leftover partial files, has Copy build and rename a new one, optionally
 * reads its rows back, and only then deletes what Expired picks from List. A copy's time is read
 * from its file name alone, so the format Take writes and the one ParseStamp reads must change
 * together. The abandon flag is polled between steps and from SQLite's progress callback. The test
 * hook, guarded by holdMutex, is the one piece of mutable state that outlives a call.
 */
#include "engine/platform/StoreBackups.h"

#include "engine/core/WallClock.h"
#include "engine/platform/StoreFiles.h"

#include <sqlite3.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fmt/format.h>
#include <mutex>
#include <set>
#include <system_error>
#include <thread>

namespace engine {
namespace {

namespace fs = std::filesystem;

// Expired spares indexes 0 to 2 whatever their day. One copy can fill both a newest place and a
// day place, so at most five survive.
constexpr std::size_t kKeepNewest = 3;
constexpr std::size_t kKeepDays = 2;
constexpr std::int64_t kDay = 86400;

std::string Stem(const std::string& fileName) { return fs::path(fileName).stem().string(); }

// Rounds down, not toward zero, so days before the epoch keep their full length: -1 gives -86400 /
// 86400 = -1, where plain division would put it in day 0.
std::int64_t FloorDay(std::int64_t seconds) { return seconds >= 0 ? seconds / kDay : (seconds - kDay + 1) / kDay; }

// "YYYYMMDD-HHMMSS" to local seconds, or -1.
std::int64_t ParseStamp(const std::string& text) {
    if (text.size() != 15 || text[8] != '-') return -1;
    // With digits alone left, std::stoi below cannot throw and no number can be negative, which is
    // why hour, minute and second need only upper bounds.
    for (std::size_t i = 0; i < text.size(); ++i)
        if (i != 8 && (text[i] < '0' || text[i] > '9')) return -1;
    const auto num = [&](std::size_t at, std::size_t n) { return std::stoi(text.substr(at, n)); };
    const int month = num(4, 2), day = num(6, 2), hour = num(9, 2), minute = num(11, 2), second = num(13, 2);
    if (month < 1 || month > 12 || day < 1 || day > 31 || hour > 23 || minute > 59 || second > 59) return -1;
    return SecondsFromCivil(num(0, 4), month, day, hour, minute, second);
}

// Must run before the handle is closed, as the message belongs to the connection. The code's
// generic text serves when SQLite could not even allocate a handle.
std::string Describe(sqlite3* db, int rc) {
    return fmt::format("{} (code {})", db ? sqlite3_errmsg(db) : sqlite3_errstr(rc), rc);
}

// Closing the last connection to a WAL database normally checkpoints it and deletes the WAL.
// Switching that off leaves the store's files as they were found.
void CloseQuietly(sqlite3* db) {
    if (!db) return;
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    sqlite3_close(db);
}

bool Abandoned(const std::atomic<bool>* abandon) { return abandon && abandon->load(std::memory_order_acquire); }

// SQLite's progress callback: a nonzero answer interrupts the statement (the integrity check).
int InterruptWhenAbandoned(void* abandon) { return Abandoned(static_cast<const std::atomic<bool>*>(abandon)) ? 1 : 0; }

std::mutex holdMutex;
std::function<void(const std::atomic<bool>&)> holdForTests;

void HoldForTests(const std::atomic<bool>* abandon) {
    std::function<void(const std::atomic<bool>&)> hold;
    {
        // Copied under the lock but called outside it, so a hook that blocks does not also block
        // SetHoldForTests.
        std::lock_guard lock(holdMutex);
        hold = holdForTests;
    }
    if (!hold) return;
    static const std::atomic<bool> never{false};
    hold(abandon ? *abandon : never);
}

// The partial files of rolling copies of `stem` in `folder` (STEM-YYYYMMDD-HHMMSS.db.partial and
// its journals): what a copy killed before its rename left behind.
void RemoveLeftPartials(const std::string& folder, const std::string& stem) {
    const std::string prefix = stem + "-";
    const std::string suffix = ".db.partial";
    std::error_code ec;
    // Paths are gathered first and removed afterwards, so the folder does not change while it is
    // being iterated.
    std::vector<fs::path> left;
    for (const auto& entry : fs::directory_iterator(folder, ec)) {
        const std::string name = entry.path().filename().string();
        // The length is a minimum, not an exact match, so that names with a tail such as
        // "-journal" match too: for stem "prefs" it is 6 + 15 + 11 = 32 characters. It also keeps
        // the compare positions within the name.
        if (name.size() < prefix.size() + 15 + suffix.size() || name.compare(0, prefix.size(), prefix) != 0 ||
            name.compare(prefix.size() + 15, suffix.size(), suffix) != 0 || ParseStamp(name.substr(prefix.size(), 15)) < 0)
            continue;
        left.push_back(entry.path());
    }
    for (const auto& path : left) fs::remove(path, ec);
}

bool SyncFile(const std::string& path) {
    // Read access is enough: fsync flushes the file's data, including what SQLite wrote through
    // its own, already closed, descriptor.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

// The full check and the table, on an open connection; `why` says which failed.
bool Healthy(sqlite3* db, std::string* why = nullptr) {
    sqlite3_stmt* st = nullptr;
    // A sound database answers with the single row "ok", otherwise the rows list problems, so the
    // first row decides. An interrupted check also counts as failed; Copy then replaces the
    // message with kAbandoned.
    bool ok = sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &st, nullptr) == SQLITE_OK &&
              sqlite3_step(st) == SQLITE_ROW &&
              std::string(reinterpret_cast<const char*>(sqlite3_column_text(st, 0))) == "ok";
    sqlite3_finalize(st);
    if (!ok) {
        if (why) *why = "the copy fails its integrity check";
        return false;
    }
    st = nullptr;
    // count(*) yields a row even for an empty table, so a store without preferences passes and a
    // missing table fails at prepare.
    ok = sqlite3_prepare_v2(db, "SELECT count(*) FROM prefs", -1, &st, nullptr) == SQLITE_OK &&
         sqlite3_step(st) == SQLITE_ROW;
    sqlite3_finalize(st);
    if (!ok && why) *why = "the copy has no prefs table";
    return ok;
}

}  // namespace

std::string StoreBackups::Folder(const std::string& storeDirectory) {
    return (fs::path(storeDirectory) / "backups").string();
}

std::vector<BackupFile> StoreBackups::List(const std::string& folder, const std::string& fileName) {
    std::vector<BackupFile> out;
    const std::string prefix = Stem(fileName) + "-";
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(folder, ec)) {
        const std::string name = entry.path().filename().string();
        // The exact length, 6 + 15 + 3 = 24 for "prefs-20240102-030405.db", shuts out partial
        // files, journals and stores whose longer stem starts the same way.
        if (name.size() != prefix.size() + 15 + 3 || name.compare(0, prefix.size(), prefix) != 0 ||
            name.compare(name.size() - 3, 3, ".db") != 0 || !entry.is_regular_file(ec))
            continue;
        const std::int64_t at = ParseStamp(name.substr(prefix.size(), 15));
        if (at >= 0) out.push_back({entry.path().string(), at});
    }
    std::sort(out.begin(), out.end(), [](const BackupFile& a, const BackupFile& b) {
        return a.localSeconds != b.localSeconds ? a.localSeconds > b.localSeconds : a.path > b.path;
    });
    return out;
}

std::vector<std::string> StoreBackups::Expired(const std::vector<BackupFile>& backups, std::int64_t nowLocalSeconds) {
    const std::int64_t today = FloorDay(nowLocalSeconds);
    std::set<std::int64_t> daysKept;
    std::vector<std::string> expired;
    // Say today is day 100 and the copies, newest first, fall on days 100, 100, 100, 100, 99, 99,
    // 97, 96. The first three stay, the fourth goes, the first of day 99 and the one of day 97
    // stay as last of their day, and the second of day 99 goes. Day 96 goes too, as both day
    // places are taken.
    for (std::size_t i = 0; i < backups.size(); ++i) {
        const std::int64_t day = FloorDay(backups[i].localSeconds);
        // Newest first, so the first copy met of an earlier day is that day's last.
        const bool lastOfItsDay = day < today && !daysKept.count(day) && daysKept.size() < kKeepDays;
        // Recorded even for a copy among the newest three, so that an older copy of the same day
        // cannot claim the day again.
        if (lastOfItsDay) daysKept.insert(day);
        if (i >= kKeepNewest && !lastOfItsDay) expired.push_back(backups[i].path);
    }
    return expired;
}

std::string StoreBackups::Take(const std::string& storePath, const std::string& folder, std::int64_t localSeconds,
                               std::string& problem, const std::atomic<bool>* abandon, const StoreValueCheck* check) {
    std::error_code ec;
    // An error here is not reported on its own: Copy then cannot create its partial file and sets
    // the problem.
    fs::create_directories(folder, ec);
    const std::string stem = Stem(fs::path(storePath).filename().string());
    // One copy of a store runs at a time, so any partial copy here is a killed run's.
    RemoveLeftPartials(folder, stem);
    const CivilDateTime t = CivilFromSeconds(localSeconds);
    // Zero padding keeps each field at the fixed position ParseStamp reads.
    const std::string target = (fs::path(folder) / fmt::format("{}-{:04}{:02}{:02}-{:02}{:02}{:02}.db", stem, t.year,
                                                                t.month, t.day, t.hour, t.minute, t.second))
                                   .string();
    if (!Copy(storePath, target, false, problem, abandon)) return {};
    if (check) {
        std::unordered_map<std::string, std::string> rows;
        // Reopens the finished file under its final name, so the values checked are those a later
        // restore would read.
        const bool reads = ReadRows(target, rows);
        const std::size_t bad = reads ? check->Unreadable(rows).size() : 0;
        if (!reads || bad > 0) {
            fs::remove(target, ec);
            problem = reads ? fmt::format("the copy holds {} value(s) that do not read; removed it, the older copies "
                                          "are kept",
                                          bad)
                            : "the copy does not read back; removed it, the older copies are kept";
            return {};
        }
    }
    // Abandoned after its rename: the copy is whole but its name not yet synced, so the older
    // copies stay until the next one.
    if (Abandoned(abandon)) return target;
    // The new copy already has its name, so List returns it and it counts toward the newest three.
    for (const auto& old : Expired(List(folder, fs::path(storePath).filename().string()), localSeconds))
        fs::remove(old, ec);
    return target;
}

void StoreBackups::SetHoldForTests(std::function<void(const std::atomic<bool>& abandon)> hold) {
    // An empty function removes the hook, since HoldForTests returns at once when there is none.
    std::lock_guard lock(holdMutex);
    holdForTests = std::move(hold);
}

// The first failure stays in rc and each later step runs only while rc is SQLITE_OK and the copy
// is not abandoned, so every path reaches the closes and the clean-up below.
bool StoreBackups::Copy(const std::string& storePath, const std::string& target, bool readOnly, std::string& problem,
                        const std::atomic<bool>* abandon) {
    std::error_code ec;
    const std::string partial = target + ".partial";
    // SQLite would open an existing partial file instead of starting fresh, and could roll a stale
    // journal back into it.
    fs::remove(partial, ec);
    fs::remove(partial + "-journal", ec);

    sqlite3* source = nullptr;
    sqlite3* copy = nullptr;
    const int sourceFlags = (readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE) | SQLITE_OPEN_NOMUTEX;
    int rc = sqlite3_open_v2(storePath.c_str(), &source, sourceFlags, nullptr);
    if (rc == SQLITE_OK) {
        sqlite3_busy_timeout(source, 100);
        rc = sqlite3_open_v2(partial.c_str(), &copy, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                             nullptr);
        if (rc != SQLITE_OK) problem = "cannot create " + partial + ": " + Describe(copy, rc);
    } else {
        problem = "cannot open the store: " + Describe(source, rc);
    }
    if (rc == SQLITE_OK) {
        // No syncs while the copy is made: it is synced once, whole, before it takes its name, and
        // a partial file is never taken for a copy.
        rc = sqlite3_exec(copy, "PRAGMA synchronous=OFF", nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) problem = "backup: " + Describe(copy, rc);
        // The integrity check, the longest step, stops soon after the copy is abandoned.
        if (abandon) sqlite3_progress_handler(copy, 1000, InterruptWhenAbandoned, const_cast<std::atomic<bool>*>(abandon));
    }
    if (rc == SQLITE_OK) {
        sqlite3_backup* backup = sqlite3_backup_init(copy, "main", source, "main");
        if (!backup) {
            rc = sqlite3_errcode(copy);
            problem = "backup: " + Describe(copy, rc);
        } else {
            // All pages in one step: one read snapshot, so the copy is one committed state.
            for (int attempt = 0; attempt < 20 && !Abandoned(abandon); ++attempt) {
                // A busy or locked store is tried up to 20 times with 10 ms between, about 200 ms
                // of pauses; after that the busy code stands as the failure. If abandoned before
                // the first step, rc is still SQLITE_OK, which is why later steps test the flag as
                // well.
                rc = sqlite3_backup_step(backup, -1);
                if (rc != SQLITE_BUSY && rc != SQLITE_LOCKED) break;
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            }
            // Comes before Describe, because finishing is what leaves a step's error on the
            // destination connection.
            sqlite3_backup_finish(backup);
            if (rc == SQLITE_DONE) rc = SQLITE_OK;
            else problem = "backup: " + Describe(copy, rc);
        }
    }
    // The store is released as soon as its pages are copied, so the slow check and sync do not
    // hold it open.
    CloseQuietly(source);
    if (rc == SQLITE_OK) HoldForTests(abandon);
    // A copy in one file, with no journal beside it to lose.
    if (rc == SQLITE_OK && !Abandoned(abandon)) rc = sqlite3_exec(copy, "PRAGMA journal_mode=DELETE", nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK && !Abandoned(abandon) && !Healthy(copy, &problem)) rc = SQLITE_CORRUPT;
    if (copy) sqlite3_close(copy);
    // With synchronous off nothing has forced the pages to disk yet. Renaming first could leave
    // the final name on an incomplete file after a power cut.
    if (rc == SQLITE_OK && !Abandoned(abandon) && !SyncFile(partial)) {
        rc = SQLITE_IOERR;
        problem = "cannot sync " + partial;
    }
    if (rc == SQLITE_OK && !Abandoned(abandon)) {
        fs::rename(partial, target, ec);
        if (ec) {
            rc = SQLITE_IOERR;
            problem = "cannot rename " + partial + ": " + ec.message();
        }
    } else if (Abandoned(abandon)) {
        // Overrides any earlier error, so a caller can recognise a stopped copy by its problem
        // text.
        rc = SQLITE_INTERRUPT;
        problem = kAbandoned;
    }
    if (rc != SQLITE_OK) {
        fs::remove(partial, ec);
        fs::remove(partial + "-journal", ec);
        fs::remove(partial + "-wal", ec);
        fs::remove(partial + "-shm", ec);
        return false;
    }
    // Abandoned after the rename: the copy is whole; its name is synced with the next one's.
    if (!Abandoned(abandon)) StoreFiles::SyncDirectory(fs::path(target).parent_path().string());
    return true;
}

bool StoreBackups::ReadRows(const std::string& path, std::unordered_map<std::string, std::string>& rows) {
    sqlite3* db = nullptr;
    bool ok = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr) == SQLITE_OK &&
              Healthy(db);
    sqlite3_stmt* st = nullptr;
    if (ok && sqlite3_prepare_v2(db, "SELECT key, value FROM prefs", -1, &st, nullptr) == SQLITE_OK) {
        int rc;
        while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
            // Rows whose key or value is not text are passed over without failing the read.
            if (sqlite3_column_type(st, 0) != SQLITE_TEXT || sqlite3_column_type(st, 1) != SQLITE_TEXT) continue;
            const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
            // The byte count is asked for after the text, so it measures that same UTF-8 form, and
            // embedded zero bytes survive.
            const auto keyBytes = static_cast<std::size_t>(sqlite3_column_bytes(st, 0));
            const auto* value = reinterpret_cast<const char*>(sqlite3_column_text(st, 1));
            rows.insert_or_assign(std::string(key, keyBytes),
                                  std::string(value, static_cast<std::size_t>(sqlite3_column_bytes(st, 1))));
        }
        // Any other ending means the read broke off; the rows gathered so far stay in the map, so
        // use it only on true.
        ok = rc == SQLITE_DONE;
    } else {
        ok = false;
    }
    // An unfinalized statement would make sqlite3_close refuse and leave the connection open.
    sqlite3_finalize(st);
    CloseQuietly(db);
    return ok;
}

bool StoreBackups::Passes(const std::string& path) {
    sqlite3* db = nullptr;
    const bool ok = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr) == SQLITE_OK &&
                    Healthy(db);
    // A failed open usually still yields a handle, so it is closed on either result.
    CloseQuietly(db);
    return ok;
}

}  // namespace engine
