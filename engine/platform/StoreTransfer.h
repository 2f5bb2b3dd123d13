#pragma once
// The preference store as a file the player carries: an export is a checked copy of the store;
// an import reads the values out of a file, checks them, writes them into a new store and only
// then puts that in the store's place, keeping the store it replaces. An export may run beside a game that has the store open; an import may not.
#include <cstddef>
#include <string>
#include <unordered_map>

namespace engine {

class StoreTransfer {
public:
    // A consistent copy of the store at `storePath` (its journal folded in) written to `target`,
    // which is whole or untouched afterwards. False with `problem` set.
    static bool Export(const std::string& storePath, const std::string& target, std::string& problem);

    // What a file from outside may hold to be read as a store at all.
    struct Limits {
        std::size_t maxRows = 10000;
        std::size_t maxValueBytes = 1024 * 1024;
        // All keys and values together: a file of many values at the largest size would make
        // every later start and backup as large.
        std::size_t maxTotalBytes = 16 * 1024 * 1024;
    };

    // The rows of the store's table in `source`, a file from outside: opened read-only with
    // nothing of it trusted (no trigger, view or schema function runs, its pragmas never reach
    // a store), one read snapshot that passes the full integrity check and holds the store's
    // table as the store writes it, every key and value text and within `limits`. Only the rows
    // come out; nothing else in the file does. False with `problem` saying which check failed.
    static bool ReadOutside(const std::string& source, const Limits& limits,
                            std::unordered_map<std::string, std::string>& rows, std::string& problem);

    // Writes `rows` into a new store at `staged` (removed first), made by the store itself so it
    // has the game's own schema and settings, synced and read back before it returns true. On
    // failure nothing is left at `staged`.
    static bool WriteNew(const std::string& staged, const std::unordered_map<std::string, std::string>& rows,
                         std::string& problem);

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
