/*
 * Moves, copies and deletes a database file on disk, treating SQLite's side files as part of it
 * when it is moved or removed, but not when it is copied. Both ways of setting a file aside first
 * take an unused timestamped name from FreeName, then rename or copy to it. No state is kept
 * between calls; failures come back through return values and error text.
 */
#include "engine/platform/StoreFiles.h"

#include "engine/core/WallClock.h"

#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <fmt/format.h>
#include <system_error>

namespace engine {
namespace {

namespace fs = std::filesystem;

constexpr const char* kCompanions[] = {"-wal", "-shm", "-journal"};

bool Exists(const std::string& path) {
    std::error_code ec;
    // symlink_status does not follow links, so a dangling link still counts as a taken name.
    return fs::exists(fs::symlink_status(path, ec));
}

std::string TimeStamp() {
    const CivilDateTime t = CivilFromSeconds(WallClock::Current().LocalMillis() / 1000);
    return fmt::format("{:04}{:02}{:02}-{:02}{:02}{:02}", t.year, t.month, t.day, t.hour, t.minute, t.second);
}

// A name no file (nor any of its companions) has yet.
std::string FreeName(const std::string& path) {
    const std::string stem = path + ".corrupt-" + TimeStamp();
    std::string name = stem;
    // A second call within the same second gets ".2". Side files are tested too, because a rename
    // would silently replace one left under that name.
    for (int n = 2;; ++n) {
        bool taken = Exists(name);
        for (const char* suffix : kCompanions) taken = taken || Exists(name + suffix);
        if (!taken) return name;
        name = fmt::format("{}.{}", stem, n);
    }
}

}  // namespace

std::string StoreFiles::MoveAside(const std::string& path, std::string& error) {
    const std::string target = FreeName(path);
    std::error_code ec;
    // A missing main file is no failure: its side files are still moved, and the target name is
    // returned.
    if (Exists(path)) {
        fs::rename(path, target, ec);
        if (ec) {
            error = fmt::format("cannot rename {}: {}", path, ec.message());
            return {};
        }
    }
    for (const char* suffix : kCompanions) {
        const std::string companion = path + suffix;
        if (!Exists(companion)) continue;
        fs::rename(companion, target + suffix, ec);
        if (!ec) continue;
        // Better to lose a journal of a damaged file than to have SQLite replay it into the new one.
        const std::string renameError = ec.message();
        // renameError was saved first because this call overwrites ec.
        fs::remove(companion, ec);
        if (ec) {
            error = fmt::format("cannot move or remove {}: {}", companion, renameError);
            return {};
        }
    }
    SyncDirectory(fs::path(path).parent_path().string());
    return target;
}

bool StoreFiles::CopyFile(const std::string& from, const std::string& to, std::string& error) {
    std::error_code ec;
    if (!fs::is_regular_file(from, ec)) {
        error = from + " is not a file";
        return false;
    }
    fs::copy_file(from, to, fs::copy_options::overwrite_existing, ec);
    if (ec) {
        error = fmt::format("cannot copy {} to {}: {}", from, to, ec.message());
        return false;
    }
    const int fd = ::open(to.c_str(), O_RDONLY | O_CLOEXEC);
    // The short circuit keeps fsync away from a failed descriptor. When syncing fails, the copy
    // stays at its destination although the result is false.
    const bool synced = fd >= 0 && ::fsync(fd) == 0;
    if (fd >= 0) ::close(fd);
    if (!synced) error = "cannot sync " + to;
    return synced;
}

std::string StoreFiles::CopyAside(const std::string& path) {
    const std::string target = FreeName(path);
    std::string error;
    return CopyFile(path, target, error) ? target : std::string();
}

void StoreFiles::RemoveWithCompanions(const std::string& path) {
    std::error_code ec;
    fs::remove(path, ec);
    for (const char* suffix : kCompanions) fs::remove(path + suffix, ec);
}

bool StoreFiles::SyncDirectory(const std::string& directory) {
    // A bare file name has an empty parent path, which stands for the current directory here.
    const int fd = ::open(directory.empty() ? "." : directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

}  // namespace engine
