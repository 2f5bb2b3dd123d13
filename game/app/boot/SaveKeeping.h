#pragma once
// The save's safety net at boot: the store's rolling backups (at start once every value read,
// then every ten minutes of play), its retries while the disk cannot be written, and the notices
// that tell the player what happened to their progress: restored from a backup, partly or wholly
// lost, not being saved (a full disk, a read-only folder), backups failing. Each notice waits for
// the main screen and is also one log line.
#include "engine/platform/SqliteStore.h"

#include <cstdint>
#include <string>
#include <vector>

class SaveKeeping {
public:
    // Call after the first scene is loaded. Idempotent per process run.
    static void Install();
    // "Your progress was restored from a backup of HH:MM" for a backup taken at `localSeconds`.
    static std::string RestoredHintText(std::int64_t localSeconds);
    // The notices, in the player's language, that the store's state at open calls for.
    static std::vector<std::string> OpenNotices(const engine::StoreOpenReport& report);
    // The notice for a problem met while playing (none for StoreWriteProblem::None).
    static std::string WriteProblemNotice(engine::StoreWriteProblem problem);
    static std::string BackupsFailingNotice();
    static std::string SavingAgainNotice();
};
