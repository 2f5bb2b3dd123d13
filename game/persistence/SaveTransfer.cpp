#include "game/persistence/SaveTransfer.h"

#include "engine/core/WallClock.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/StoreBackups.h"
#include "engine/platform/StoreFiles.h"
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

// Every key is one the game writes, every encrypted value reads with this build's key, and some
// progress is there at all. The problem names the check, never a key or a value.
bool ValuesBelong(const std::unordered_map<std::string, std::string>& rows, const SaveTransfer::KeyRule& plainKey,
                  std::string& problem) {
    if (!CustomPlayerPrefes::CryptoUsable()) {
        problem = "this build's save key settings (PrefsCrypto) are missing or malformed, so no save can be read";
        return false;
    }
    std::size_t encrypted = 0, unreadable = 0, foreign = 0;
    for (const auto& [key, value] : rows) {
        if (!IsDigestKey(key)) {
            if (!plainKey || !plainKey(key)) ++foreign;
            continue;
        }
        if (value.empty()) continue;
        ++encrypted;
        if (!CustomPlayerPrefes::Decrypts(value)) ++unreadable;
    }
    if (foreign > 0) {
        problem = fmt::format("{} of its {} keys are not keys the game saves under", foreign, rows.size());
        return false;
    }
    if (encrypted == 0) {
        problem = "it holds no saved progress";
        return false;
    }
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

bool SaveTransfer::Import(const std::string& dataDir, const std::string& file, const KeyRule& plainKey,
                          std::string& kept, std::string& problem) {
    kept.clear();
    const std::string store = StorePath(dataDir);
    std::error_code ec;
    // Also through a symbolic or a hard link: replacing the save with itself would only add a backup.
    if (fs::equivalent(file, store, ec)) {
        problem = "it is this folder's own save (nothing to import)";
        return false;
    }
    const bool folderWasThere = fs::exists(dataDir, ec);
    fs::create_directories(dataDir, ec);
    if (ec) {
        problem = "cannot create the data folder " + dataDir + ": " + ec.message();
        return false;
    }
    const auto forget = [&] {
        if (!folderWasThere) fs::remove(dataDir, ec);  // only if still empty
    };
    if (engine::StoreTransfer::InUse(store)) {
        problem = "the game is running on this data folder; close it first";
        return false;
    }
    // Only the values come over, into a store of this build's making: nothing else the file holds
    // (triggers, views, other tables, its settings) can reach the save.
    std::unordered_map<std::string, std::string> rows;
    if (!engine::StoreTransfer::ReadOutside(file, engine::StoreTransfer::Limits{}, rows, problem) ||
        !ValuesBelong(rows, plainKey, problem)) {
        forget();
        return false;
    }
    const std::string staged = store + ".import";
    if (!engine::StoreTransfer::WriteNew(staged, rows, problem) ||
        !engine::StoreTransfer::Replace(staged, store, KeptSavePath(dataDir, engine::WallClock::Current().LocalMillis() / 1000),
                                        kept, problem)) {
        engine::StoreFiles::RemoveWithCompanions(staged);
        forget();
        return false;
    }
    return true;
}
