/*
 * Carries the store between a data folder and a file the player keeps. Export hands the whole copy
 * to StoreTransfer. Import passes a row of gates, in order: the folder exists, no game uses the
 * store, the file stages, its rows decrypt, and only then is the store replaced. The rows tested
 * are the ones Stage read from the file, so the decision is made before Replace is called on the
 * live store.
 */
#include "game/persistence/SaveTransfer.h"

#include "engine/core/WallClock.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/StoreBackups.h"
#include "engine/platform/StoreTransfer.h"
#include "game/persistence/CustomPlayerPrefes.h"

#include <filesystem>
#include <fmt/format.h>
#include <system_error>
#include <unordered_map>

namespace {

namespace fs = std::filesystem;

std::string StorePath(const std::string& dataDir) { return (fs::path(dataDir) / engine::PlayerPrefs::kFileName).string(); }

// The game's own values sit under the MD5 digest of their name; the few others (the analytics
// queue's) are kept in clear and have nothing to decrypt.
bool IsDigestKey(const std::string& key) {
    // Lower-case hex only: a key of another length or with an upper-case letter counts as one kept
    // in clear, and its value is not tested.
    if (key.size() != 32) return false;
    for (char c : key)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

bool ValuesDecrypt(const std::unordered_map<std::string, std::string>& rows, std::string& problem) {
    if (!CustomPlayerPrefes::CryptoUsable()) {
        problem = "this build's save key settings (PrefsCrypto) are missing or malformed, so no save can be read";
        return false;
    }
    std::size_t encrypted = 0, unreadable = 0;
    for (const auto& [key, value] : rows) {
        // A cleared key holds the empty text, which has nothing to decrypt; it counts neither as
        // progress nor as unreadable.
        if (!IsDigestKey(key) || value.empty()) continue;
        ++encrypted;
        if (!CustomPlayerPrefes::Decrypts(value)) ++unreadable;
    }
    if (encrypted == 0) {
        problem = "it holds no saved progress";
        return false;
    }
    // One bad value refuses the whole file: 1 unreadable among 40 encrypted gives "1 of its 40
    // values".
    if (unreadable > 0) {
        problem = fmt::format("{} of its {} values do not decrypt with this build's key (a save of another build?)",
                              unreadable, encrypted);
        return false;
    }
    return true;
}

}  // namespace

std::string SaveTransfer::KeptSavePath(const std::string& dataDir, std::int64_t localSeconds) {
    const engine::CivilDateTime t = engine::CivilFromSeconds(localSeconds);
    const std::string stem = fmt::format("{}/prefs-before-import-{:04}{:02}{:02}-{:02}{:02}{:02}",
                                         engine::StoreBackups::Folder(dataDir), t.year, t.month, t.day, t.hour,
                                         t.minute, t.second);
    // Two imports within one second keep both saves they replaced.
    std::error_code ec;
    std::string path = stem + ".db";
    // With stem.db taken, the names tried are stem.2.db, then stem.3.db. An error in exists()
    // reads as false and ends the search.
    for (int n = 2; fs::exists(path, ec); ++n) path = fmt::format("{}.{}.db", stem, n);
    return path;
}

bool SaveTransfer::Export(const std::string& dataDir, const std::string& file, std::string& problem) {
    return engine::StoreTransfer::Export(StorePath(dataDir), file, problem);
}

bool SaveTransfer::Import(const std::string& dataDir, const std::string& file, std::string& kept, std::string& problem) {
    kept.clear();
    std::error_code ec;
    // Noted before the folder is created, so that a failed import removes only a folder it made
    // itself.
    const bool folderWasThere = fs::exists(dataDir, ec);
    fs::create_directories(dataDir, ec);
    if (ec) {
        problem = "cannot create the data folder " + dataDir + ": " + ec.message();
        return false;
    }
    const std::string store = StorePath(dataDir);
    if (engine::StoreTransfer::InUse(store)) {
        problem = "the game is running on this data folder; close it first";
        return false;
    }
    const std::string staged = store + ".import";
    std::unordered_map<std::string, std::string> rows;
    if (!engine::StoreTransfer::Stage(file, staged, rows, problem)) {
        if (!folderWasThere) fs::remove(dataDir, ec);  // only if still empty
        return false;
    }
    // The || stops at a failed decryption, so Replace runs only after every encrypted row has
    // passed.
    if (!ValuesDecrypt(rows, problem) ||
        !engine::StoreTransfer::Replace(staged, store, KeptSavePath(dataDir, engine::WallClock::Current().LocalMillis() / 1000),
                                        kept, problem)) {
        // The staged copy goes first, since remove() does not delete a folder that still holds a
        // file.
        fs::remove(staged, ec);
        if (!folderWasThere) fs::remove(dataDir, ec);  // only if still empty
        return false;
    }
    return true;
}
