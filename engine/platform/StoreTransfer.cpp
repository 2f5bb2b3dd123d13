#include "engine/platform/StoreTransfer.h"

#include "engine/platform/SqliteStore.h"
#include "engine/platform/StoreBackups.h"
#include "engine/platform/StoreFiles.h"

#include <sqlite3.h>

#include <fcntl.h>
#include <unistd.h>

#include <cctype>
#include <filesystem>
#include <fmt/format.h>
#include <system_error>

namespace engine {
namespace {

namespace fs = std::filesystem;

std::string Describe(sqlite3* db, int rc) {
    return fmt::format("{} (code {})", db ? sqlite3_errmsg(db) : sqlite3_errstr(rc), rc);
}

// Text taken from the file (its column names, say) shown to the player: one line, no control codes.
std::string OneLine(std::string text) {
    for (char& c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '\n' || c == '\r' || c == '\t') c = ' ';
        else if (byte < 0x20 || byte == 0x7f) c = '?';
    }
    constexpr std::size_t kLongest = 200;
    if (text.size() > kLongest) text = text.substr(0, kLongest) + "...";
    return text;
}

std::string SizeText(std::size_t bytes) {
    if (bytes >= 1024 * 1024 && bytes % (1024 * 1024) == 0) return fmt::format("{} MB", bytes / (1024 * 1024));
    return fmt::format("{} bytes", bytes);
}

const char* TypeName(int type) {
    switch (type) {
        case SQLITE_INTEGER: return "a number";
        case SQLITE_FLOAT: return "a number";
        case SQLITE_BLOB: return "binary data";
        case SQLITE_NULL: return "NULL";
        default: return "text";
    }
}

// One statement's rows; `row` returns false to stop early (SQLITE_ABORT is then returned).
template <typename Row>
int EachRow(sqlite3* db, const char* sql, Row&& row) {
    sqlite3_stmt* st = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
    if (rc == SQLITE_OK) {
        while ((rc = sqlite3_step(st)) == SQLITE_ROW)
            if (!row(st)) {
                rc = SQLITE_ABORT;
                break;
            }
        if (rc == SQLITE_DONE) rc = SQLITE_OK;
    }
    sqlite3_finalize(st);
    return rc;
}

std::string Text(sqlite3_stmt* st, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(st, column));
    return text ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(st, column))) : std::string();
}

// A connection to a file nobody vouches for: what its schema says never runs as code, and no
// statement but the reads below ever reaches it.
void Distrust(sqlite3* db) {
    sqlite3_extended_result_codes(db, 1);
    sqlite3_db_config(db, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
    sqlite3_db_config(db, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
    sqlite3_db_config(db, SQLITE_DBCONFIG_ENABLE_TRIGGER, 0, nullptr);
    sqlite3_db_config(db, SQLITE_DBCONFIG_ENABLE_VIEW, 0, nullptr);
    sqlite3_db_config(db, SQLITE_DBCONFIG_ENABLE_LOAD_EXTENSION, 0, nullptr);
    sqlite3_limit(db, SQLITE_LIMIT_ATTACHED, 0);
    sqlite3_busy_timeout(db, 100);
    // Damaged cells are caught as they are read, not trusted until the integrity check gets to them.
    sqlite3_exec(db, "PRAGMA cell_size_check=ON", nullptr, nullptr, nullptr);
}

int ReadRowsWithin(sqlite3* db, const StoreTransfer::Limits& limits, std::unordered_map<std::string, std::string>& rows,
                   std::string& problem) {
    std::size_t count = 0;
    int rc = EachRow(db, "SELECT count(*) FROM prefs", [&](sqlite3_stmt* st) {
        count = static_cast<std::size_t>(sqlite3_column_int64(st, 0));
        return true;
    });
    if (rc != SQLITE_OK) return rc;
    if (count > limits.maxRows) {
        problem = fmt::format("it holds {} values, more than the {} a save may hold", count, limits.maxRows);
        return SQLITE_ABORT;
    }
    // SQLite itself refuses to load a longer key or value, so a huge row is never read into memory.
    sqlite3_limit(db, SQLITE_LIMIT_LENGTH, static_cast<int>(limits.maxValueBytes));
    std::size_t total = 0;
    rc = EachRow(db, "SELECT key, value FROM prefs", [&](sqlite3_stmt* st) {
        for (int column : {0, 1}) {
            const int type = sqlite3_column_type(st, column);
            if (type != SQLITE_TEXT) {
                problem = fmt::format("it holds a {} that is {}, not text", column == 0 ? "key" : "value", TypeName(type));
                return false;
            }
        }
        std::string key = Text(st, 0);
        std::string value = Text(st, 1);
        total += key.size() + value.size();
        if (total > limits.maxTotalBytes) {
            problem = fmt::format("its values come to more than the {} a save may hold", SizeText(limits.maxTotalBytes));
            return false;
        }
        rows.insert_or_assign(std::move(key), std::move(value));
        return true;
    });
    if (rc == SQLITE_TOOBIG)
        problem = fmt::format("it holds a value larger than the {} one saved value may hold", SizeText(limits.maxValueBytes));
    return rc;
}

// Folds the store's journal into its main file, so that nothing of it is left to replay into
// the file that takes its place. Best effort: a store that cannot do it is moved aside whole.
void Checkpoint(const std::string& storePath) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(storePath.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr) == SQLITE_OK) {
        sqlite3_busy_timeout(db, 100);
        sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
    }
    sqlite3_close(db);
}

bool Exists(const std::string& path) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(path, ec));
}

}  // namespace

bool StoreTransfer::Export(const std::string& storePath, const std::string& target, std::string& problem) {
    std::error_code ec;
    if (!fs::is_regular_file(storePath, ec)) {
        problem = "there is no save at " + storePath;
        return false;
    }
    if (fs::equivalent(storePath, target, ec)) {
        problem = "that is the save itself";
        return false;
    }
    return StoreBackups::Copy(storePath, target, false, problem);
}

bool StoreTransfer::ReadOutside(const std::string& source, const Limits& limits,
                                std::unordered_map<std::string, std::string>& rows, std::string& problem) {
    rows.clear();
    problem.clear();
    std::error_code ec;
    if (!fs::exists(source, ec)) {
        problem = "there is no such file";
        return false;
    }
    if (!fs::is_regular_file(source, ec)) {
        problem = "it is not a file";
        return false;
    }
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(source.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr);
    std::string reason;
    if (rc == SQLITE_OK) {
        Distrust(db);
        // One snapshot for the check and the reads: a file changed meanwhile cannot slip rows in.
        rc = sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    }
    if (rc == SQLITE_OK) {
        std::string verdict;
        rc = EachRow(db, "PRAGMA integrity_check", [&](sqlite3_stmt* st) {
            verdict += (verdict.empty() ? "" : " ") + Text(st, 0);
            return true;
        });
        if (rc == SQLITE_OK && verdict != "ok") {
            reason = "integrity check: " + verdict;
            rc = SQLITE_CORRUPT;
        }
    }
    bool isNew = false;
    if (rc == SQLITE_OK) rc = SqliteStore::CheckSchema(db, isNew, reason);
    if (rc == SQLITE_OK && isNew) {
        reason = "it holds no tables";
        rc = SQLITE_CORRUPT;
    }
    if (rc == SQLITE_OK) {
        // A view or a virtual table of that name would run the file's own SQL to answer.
        bool ordinary = false;
        rc = EachRow(db, "SELECT type, sql FROM sqlite_schema WHERE name = 'prefs' COLLATE NOCASE", [&](sqlite3_stmt* st) {
            std::string sql = Text(st, 1);
            for (char& c : sql) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
            ordinary = Text(st, 0) == "table" && sql.rfind("CREATE TABLE", 0) == 0;
            return ordinary;
        });
        if (rc == SQLITE_ABORT) rc = SQLITE_OK;
        if (rc == SQLITE_OK && !ordinary) {
            reason = "schema: prefs is not a plain table";
            rc = SQLITE_CORRUPT;
        }
    }
    if (rc == SQLITE_OK) {
        rc = ReadRowsWithin(db, limits, rows, problem);
        if (rc != SQLITE_OK && problem.empty()) reason = "its rows do not read: " + Describe(db, rc);
    } else if (reason.empty()) {
        reason = Describe(db, rc);
    }
    sqlite3_close(db);
    if (rc == SQLITE_OK) return true;
    rows.clear();
    if (problem.empty()) problem = "it is not a save file (" + OneLine(reason) + ")";
    return false;
}

bool StoreTransfer::WriteNew(const std::string& staged, const std::unordered_map<std::string, std::string>& rows,
                             std::string& problem) {
    StoreFiles::RemoveWithCompanions(staged);
    const fs::path path(staged);
    bool written = false;
    {
        SqliteStore store;
        if (store.Open(path.parent_path().string(), path.filename().string()) && !store.filePath().empty()) {
            store.BeginBatch();
            for (const auto& [key, value] : rows) store.Set(key, value);
            store.EndBatch();
            store.Flush();
            written = store.unwrittenCount() == 0;
        }
        store.Close();
    }
    // One file with no journal beside it, as an exported save is: the store goes back to its
    // journal at its next open, and a reader meanwhile leaves nothing beside it.
    if (written) {
        sqlite3* db = nullptr;
        std::string mode;
        if (sqlite3_open_v2(staged.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr) == SQLITE_OK) {
            sqlite3_busy_timeout(db, 100);
            EachRow(db, "PRAGMA journal_mode=DELETE", [&](sqlite3_stmt* st) {
                mode = Text(st, 0);
                return true;
            });
        }
        sqlite3_close(db);
        written = mode == "delete";
    }
    // What goes in place of the save is what reads back from the file alone, its journal folded in.
    std::unordered_map<std::string, std::string> back;
    std::error_code ec;
    const bool journalLeft = fs::exists(staged + "-wal", ec) && fs::file_size(staged + "-wal", ec) > 0;
    // On disk before it can take the save's name.
    if (written) {
        const int fd = ::open(staged.c_str(), O_RDONLY | O_CLOEXEC);
        written = fd >= 0 && ::fsync(fd) == 0;
        if (fd >= 0) ::close(fd);
    }
    if (written && !journalLeft && StoreBackups::ReadRows(staged, back) && back == rows) {
        fs::remove(staged + "-wal", ec);
        fs::remove(staged + "-shm", ec);
        return true;
    }
    problem = "cannot write a new save at " + staged + " (see the log)";
    StoreFiles::RemoveWithCompanions(staged);
    return false;
}

bool StoreTransfer::InUse(const std::string& storePath) {
    // The unix VFS's "DMS" byte of the index file, after its eight lock bytes from offset 120:
    // every open connection keeps a shared lock on it. Asking (F_GETLK) takes no lock.
    constexpr off_t kConnectionLockByte = 128;
    const int fd = ::open((storePath + "-shm").c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;  // no index: no connection in WAL mode
    struct flock probe {};
    probe.l_type = F_WRLCK;
    probe.l_whence = SEEK_SET;
    probe.l_start = kConnectionLockByte;
    probe.l_len = 1;
    const bool held = ::fcntl(fd, F_GETLK, &probe) == 0 && probe.l_type != F_UNLCK;
    ::close(fd);
    return held;
}

bool StoreTransfer::Replace(const std::string& staged, const std::string& storePath, const std::string& keepAs,
                            std::string& kept, std::string& problem) {
    kept.clear();
    std::error_code ec;
    // A program with the store open would go on writing into the file taken away from it.
    if (InUse(storePath)) {
        problem = "another process has " + storePath + " open";
        return false;
    }
    if (Exists(storePath)) {
        Checkpoint(storePath);
        fs::create_directories(fs::path(keepAs).parent_path(), ec);
        std::string copyProblem;
        if (StoreBackups::Copy(storePath, keepAs, false, copyProblem)) {
            kept = keepAs;
            // The copy holds everything; a journal left beside the store must not meet the new file.
            for (const char* suffix : {"-wal", "-shm", "-journal"}) {
                fs::remove(storePath + suffix, ec);
                if (ec) {
                    problem = fmt::format("cannot remove {}{}: {}", storePath, suffix, ec.message());
                    return false;
                }
            }
        } else {
            std::string moveProblem;
            kept = StoreFiles::MoveAside(storePath, moveProblem);
            if (kept.empty()) {
                problem = fmt::format("the current save can be neither copied ({}) nor moved aside ({})", copyProblem,
                                      moveProblem);
                return false;
            }
        }
    }
    fs::rename(staged, storePath, ec);
    if (ec) {
        problem = fmt::format("cannot put the file in place of {}: {}", storePath, ec.message());
        return false;
    }
    StoreFiles::SyncDirectory(fs::path(storePath).parent_path().string());
    return true;
}

}  // namespace engine
