#pragma once
// The preference store as a file the player carries: an export is a checked copy of the store;
// an import checks a file first and only then puts it in the store's place, keeping the store it
// replaces. An export may run beside a game that has the store open; an import may not.
#include <string>
#include <unordered_map>

namespace engine {

class StoreTransfer {
public:
    // A consistent copy of the store at `storePath` (its journal folded in) written to `target`,
    // which is whole or untouched afterwards. False with `problem` set.
    static bool Export(const std::string& storePath, const std::string& target, std::string& problem);

    // Copies `source` (opened read-only) to `staged` and checks the copy: a whole SQLite file
    // that passes the full integrity check and holds the store's table as the store writes it.
    // Its rows go to `rows`. On failure nothing is left at `staged` and `problem` says why.
    static bool Stage(const std::string& source, const std::string& staged,
                      std::unordered_map<std::string, std::string>& rows, std::string& problem);

    // True when another process has the store open (a game running on the folder): SQLite's
    // connections each hold a read lock on the journal index (-shm) for as long as they are open.
    static bool InUse(const std::string& storePath);

    // Puts `staged` in the place of the store at `storePath` (same folder, one rename). The store
    // there, if any, is kept first: a consistent copy at `keepAs`, or, when it cannot be copied
    // (damaged), moved aside as found. `kept` names where it went (empty when there was none).
    // When the store cannot be kept, or another process has it open, nothing is replaced.
    static bool Replace(const std::string& staged, const std::string& storePath, const std::string& keepAs,
                        std::string& kept, std::string& problem);
};

}  // namespace engine
