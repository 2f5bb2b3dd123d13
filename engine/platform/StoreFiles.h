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

    // fsync of a folder, so that files created or renamed in it survive a power cut.
    static bool SyncDirectory(const std::string& directory);
};

}  // namespace engine
