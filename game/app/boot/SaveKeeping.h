#pragma once
// The save's safety net at boot: the store's rolling backups (at start once it opened clean,
// then every ten minutes of play), and the hint that tells the player their progress came back
// from a backup, shown once the main screen is up.
#include <cstdint>
#include <string>

class SaveKeeping {
public:
    // Call after the first scene is loaded. Idempotent per process run.
    static void Install();
    // "Your progress was restored from a backup of HH:MM" for a backup taken at `localSeconds`.
    static std::string RestoredHintText(std::int64_t localSeconds);
};
