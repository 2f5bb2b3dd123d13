#pragma once
// The platform preference store: a persistent map from text keys to text values, kept in a
// SQLite file (prefs.db) in the data directory. Every set is committed at once (WAL journal,
// synchronous=NORMAL), so a killed process loses nothing that was set; Save() makes the file
// durable (checkpoint and sync). A file that cannot be opened or fails its integrity check is
// renamed aside with a time stamp and a new store is started.
//
// Rolling backups sit in DATA/backups (StoreBackups); PrefsBackupSchedule takes them.
//
// Main thread only. Opens lazily in Application::persistentDataPath() on first use. Once opened it
// flushes itself when the application quits or loses focus (the application's signals).
#include "engine/core/Component.h"
#include "engine/platform/SqliteStore.h"

#include <memory>
#include <string>

namespace engine {

class PlayerPrefs {
public:
    // Text under `key`, or `defaultValue` when the key was never set.
    static std::string GetString(const std::string& key, const std::string& defaultValue);
    static void SetString(const std::string& key, const std::string& value);
    static bool HasKey(const std::string& key);
    // Flush: make everything set so far durable on disk (waits for the disk).
    static void Save();
    // The same without waiting: the checkpoint and sync run on a worker thread.
    static void SaveInBackground();

    // Opens the store file in `directory` (closing any open one first).
    static bool Open(const std::string& directory);
    // Flushes and closes; the next use opens again.
    static void Close();
    // Full path of the open store file, or empty.
    static std::string FilePath();
    static constexpr const char* kFileName = "prefs.db";

    static void BeginBatch();
    static void EndBatch();

    // What the last open found and did (salvaged, restored from a backup...), for the game to
    // tell the player.
    static StoreOpenReport OpenReport();
    // The game's reading of its values (see StoreValueCheck), used from the next open on. A reset
    // removes it.
    static void SetValueCheck(std::shared_ptr<const StoreValueCheck> check);
    // Whether the store can write and back up right now.
    static StoreHealth Health();
    // A store in memory only (the disk was full, the folder read-only) tries its file again.
    static bool RetryWrite();
    // A copy of the store into DATA/backups, taken on a worker thread (see StoreBackups).
    static void BackupInBackground();
    // Waits for a running backup; the path of the last one finished, or empty.
    static std::string WaitForBackup();
};

// Takes a backup of the store when its object starts, if every value read at this start, and
// again after every `interval` seconds of play (unscaled game-clock time: a paused game still
// plays). A store that cannot write tries its file again every `retryInterval` seconds.
class PrefsBackupSchedule : public Component {
public:
    static constexpr double kInterval = 600;
    static constexpr double kRetryInterval = 30;
    double interval = kInterval;
    double retryInterval = kRetryInterval;
    void Start() override;
    void Update() override;

private:
    double sinceLast_ = 0;
    double sinceRetry_ = 0;
    double lastRealtime_ = 0;
};

// While one lives, sets are committed together when the outermost one ends: a change that
// writes several values (a purchase: coins, trade record, board) survives a kill whole or not at all.
class PrefsBatch {
public:
    PrefsBatch() { PlayerPrefs::BeginBatch(); }
    ~PrefsBatch() { PlayerPrefs::EndBatch(); }
    PrefsBatch(const PrefsBatch&) = delete;
    PrefsBatch& operator=(const PrefsBatch&) = delete;
};

}  // namespace engine
