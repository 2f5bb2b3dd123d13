#pragma once
// Rolling copies of the preference store, in DATA/backups/, named NAME-YYYYMMDD-HHMMSS.db after
// the local wall-clock time they were taken. A copy is made with SQLite's online backup (a
// consistent snapshot while the game goes on writing), checked, and only then given its name, so
// a copy under its final name is always whole.
//
// A copy still being made when the game quits can be abandoned (`abandon` set): it stops at its
// next step and its partial file is removed, so the quit never waits for its checks and syncs.
// A partial file left by a kill is removed by the next copy.
//
// Kept: the newest three, plus the newest of each of the two latest earlier days that have one
// (a player who comes back after a week still has yesterday's and the day before's last copy
// of their play). Everything else is removed after each new copy.
#include "engine/platform/StoreValueCheck.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

struct BackupFile {
    std::string path;
    std::int64_t localSeconds = 0;  // when it was taken, local wall-clock seconds (as if UTC)
};

class StoreBackups {
public:
    // DIRECTORY/backups
    static std::string Folder(const std::string& storeDirectory);
    // The copies of store `fileName` (e.g. prefs.db) in `folder`, newest first.
    static std::vector<BackupFile> List(const std::string& folder, const std::string& fileName);
    // Of `backups` (newest first), the ones to remove when it is `nowLocalSeconds`.
    static std::vector<std::string> Expired(const std::vector<BackupFile>& backups, std::int64_t nowLocalSeconds);

    // Copies the store at `storePath` into `folder` as taken at `localSeconds`, then removes the
    // expired copies and any partial copy a killed run left. With `check`, the new copy is read
    // back first, and one whose values do not all read is removed again, the older copies left
    // as they are: a new copy replaces an old one only once it is known to be good. Safe on any
    // thread: it uses connections of its own. Returns the new copy's path, or empty with
    // `problem` set (and `kAbandoned` in it when `abandon` stopped it).
    static std::string Take(const std::string& storePath, const std::string& folder, std::int64_t localSeconds,
                            std::string& problem, const std::atomic<bool>* abandon = nullptr,
                            const StoreValueCheck* check = nullptr);
    // The copy itself: SQLite's online backup of `storePath` into TARGET.partial (one read
    // snapshot, the journal folded in, one file with no journal beside it), checked, synced and
    // only then renamed to `target`, so `target` is whole or untouched. `readOnly` opens the
    // source without write access (a file that is not the store's own). False with `problem`;
    // when `abandon` is set meanwhile it stops at its next step, the partial file removed.
    static bool Copy(const std::string& storePath, const std::string& target, bool readOnly, std::string& problem,
                     const std::atomic<bool>* abandon = nullptr);
    // The problem text of a copy stopped by `abandon`.
    static constexpr const char* kAbandoned = "abandoned at quit";

    // Tests only: called on the copying thread once the pages are in the partial file, before
    // its check and sync, with the copy's abandon flag (never set when the copy has none).
    static void SetHoldForTests(std::function<void(const std::atomic<bool>& abandon)> hold);

    // Every row of the copy at `path`; false when it does not pass its check.
    static bool ReadRows(const std::string& path, std::unordered_map<std::string, std::string>& rows);

    // True when the file opens, passes the full integrity check and holds the store's table.
    static bool Passes(const std::string& path);
};

}  // namespace engine
