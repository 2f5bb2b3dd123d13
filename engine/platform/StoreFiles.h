#pragma once
// File chores for the preference store: moving a damaged store out of the way without losing it,
// and making a folder's entries durable.
#include <string>

namespace engine {

class StoreFiles {
public:
    // Renames PATH, with its -wal, -shm and -journal companions, to
    // PATH.corrupt-YYYYMMDD-HHMMSS (local wall-clock time; ".2", ".3"… when taken), keeping the
    // companions' suffixes so the copy still opens with its journal. Returns the new path of the
    // main file, or empty (with `error` set) when PATH could not be moved or a journal beside it
    // could neither be moved nor removed: a new store must not start beside a stale journal.
    static std::string MoveAside(const std::string& path, std::string& error);

    // Copies FROM to TO (replacing it) and syncs the copy. False, with `error` set, on failure.
    static bool CopyFile(const std::string& from, const std::string& to, std::string& error);
    // Copies PATH alone to PATH.corrupt-YYYYMMDD-HHMMSS (named as MoveAside names), leaving PATH
    // where it is. Returns the copy's path, or empty.
    static std::string CopyAside(const std::string& path);
    // Removes PATH and its -wal, -shm and -journal companions; missing ones are fine.
    static void RemoveWithCompanions(const std::string& path);

    // fsync of a folder, so that files created or renamed in it survive a power cut.
    static bool SyncDirectory(const std::string& directory);
};

}  // namespace engine
