#include "engine/platform/StoreTransfer.h"

#include "engine/platform/SqliteStore.h"
#include "engine/platform/StoreBackups.h"
#include "engine/platform/StoreFiles.h"

#include <sqlite3.h>

#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <fmt/format.h>
#include <system_error>

namespace engine {
namespace {

namespace fs = std::filesystem;

std::string Describe(sqlite3* db, int rc) {
    return fmt::format("{} (code {})", db ? sqlite3_errmsg(db) : sqlite3_errstr(rc), rc);
}

// The schema and the rows of a staged copy (already through its integrity check).
bool ReadStaged(const std::string& path, std::unordered_map<std::string, std::string>& rows, std::string& problem) {
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr);
    bool isNew = false;
    std::string reason;
    if (rc == SQLITE_OK) rc = SqliteStore::CheckSchema(db, isNew, reason);
    if (rc != SQLITE_OK) problem = reason.empty() ? Describe(db, rc) : reason;
    else if (isNew) problem = "it holds no tables";
    sqlite3_close(db);
    if (!problem.empty()) return false;
    if (!StoreBackups::ReadRows(path, rows)) {
        problem = "its rows do not read";
        return false;
    }
    return true;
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

bool StoreTransfer::Stage(const std::string& source, const std::string& staged,
                          std::unordered_map<std::string, std::string>& rows, std::string& problem) {
    std::error_code ec;
    if (!fs::exists(source, ec)) {
        problem = "there is no such file";
        return false;
    }
    if (!fs::is_regular_file(source, ec)) {
        problem = "it is not a file";
        return false;
    }
    StoreFiles::RemoveWithCompanions(staged);
    // The copy is what gets checked and what goes in: the file cannot change in between.
    if (!StoreBackups::Copy(source, staged, true, problem)) {
        problem = "it is not a save file (" + problem + ")";
        return false;
    }
    if (!ReadStaged(staged, rows, problem)) {
        problem = "it is not a save file (" + problem + ")";
        StoreFiles::RemoveWithCompanions(staged);
        return false;
    }
    return true;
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
