#pragma once
// Plays the real game for a profile over simulated calendar days: the same boot, managers,
// windows and bot as the game, on one data folder, with a wall clock that moves only with the
// frames and jumps over the time between sessions. Between sessions the game is shut down and
// booted again, so what a person meets on coming back (offline earnings, the daily reset,
// check-in days, refills, investment countdowns, the clock check against the server) happens.
//
// Writes two files into the output folder: <name>.csv, one row at every session start and every
// simulated minute of play, and <name>-events.csv, the moments of new dish and player levels,
// feature unlocks and token thresholds.
#include "Profile.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace sim {

// Where income comes from, as the game's payouts name it (see PayoutScope) plus the milestones,
// which pay through the same dialog as the check-in.
inline constexpr std::array<const char*, 15> kSources = {
    "dish",   "offline",  "board_piece", "balloon",  "wheel",      "daily", "achievement", "checkin",
    "milestone", "online", "invest",     "new_dish", "mysterious", "trash", "other"};

struct SimOptions {
    Profile profile;
    int days = 30;
    std::string outDir;
    std::string serverBinary;
    // Local midnight of the first day, as UTC milliseconds, and the player's time zone.
    std::int64_t startUtcMs = 1798761600LL * 1000;  // 2027-01-01 00:00 UTC
    std::int32_t utcOffsetSeconds = 0;
    // Game seconds per frame, as the game's own loop ticks at any --speed.
    double frameSeconds = 1.0 / 60.0;
    std::uint32_t seed = 1;
    bool progress = false;  // a line per simulated day on stderr
    // Token balances whose first crossing is an event (the cash-out thresholds).
    std::vector<double> tokenThresholds = {1500, 5000, 10000, 50000};
};

struct SimResult {
    bool ok = false;
    std::string error;
    std::string csvPath;
    std::string eventsPath;
    double wallSeconds = 0;
    double playSeconds = 0;
    int sessions = 0;
    long long rows = 0;
    long long frames = 0;
};

SimResult RunSimulation(const SimOptions& options);

}  // namespace sim
