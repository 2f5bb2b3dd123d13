#include "engine/platform/SqliteStoreDetail.h"

#include "engine/core/WallClock.h"

#include <sqlite3.h>

#include <sys/statvfs.h>
#include <unistd.h>

#include <fmt/format.h>

namespace engine::sqlite_store {
namespace {

bool DiskIsFull(const std::string& directory) {
    struct statvfs fs {};
    if (::statvfs(directory.empty() ? "." : directory.c_str(), &fs) != 0) return false;
    // Less than a few pages left is full for a store that grows its journal a page at a time.
    return static_cast<unsigned long long>(fs.f_bavail) * fs.f_frsize < 64 * 1024;
}

}  // namespace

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

}  // namespace engine::sqlite_store
