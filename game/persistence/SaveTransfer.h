#pragma once
// The player's save as a file to carry to another machine or data folder. An export is a
// consistent copy of the store, its values still encrypted. An import changes nothing until the
// file has proved to be a save this build can read: a whole SQLite file with the store's table,
// some saved progress in it, and every encrypted value decrypting with this build's key. The save
// it replaces is kept in DATA/backups/prefs-before-import-YYYYMMDD-HHMMSS.db: beside the rolling
// backups, but never expired with them nor restored in place of the imported save.
//
// An import is refused while a game has the folder's save open; an export may run beside one
// (the copy is one committed state either way).
#include <cstdint>
#include <functional>
#include <string>

class SaveTransfer {
public:
    static bool Export(const std::string& dataDir, const std::string& file, std::string& problem);
    // Keys the game keeps in clear beside its encrypted ones (the event queues'); the rest are the
    // digests of the encrypted values' names.
    using KeyRule = std::function<bool(const std::string& key)>;
    // `kept` names where the replaced save went (empty when the folder had none). The folder's
    // own save, however linked, is refused.
    static bool Import(const std::string& dataDir, const std::string& file, const KeyRule& plainKey, std::string& kept,
                       std::string& problem);

    // Where Import keeps the save it replaces, for a time stamp of local wall-clock seconds.
    static std::string KeptSavePath(const std::string& dataDir, std::int64_t localSeconds);
};
