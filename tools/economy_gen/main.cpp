// plateful-economy-gen: writes the content tables of resources/CSVChart from the economy
// formulas, and plays a bot through them to show the pace.
//
//   plateful-economy-gen                 regenerate the shipped tables in place
//   plateful-economy-gen --out DIR       write them into DIR instead
//   plateful-economy-gen --simulate      print when an active player reaches each level
#include "Economy.h"
#include "Simulator.h"
#include "Tables.h"

#include <fmt/format.h>

#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <string>

#ifndef PLATEFUL_CONTENT_DIR
// Fallback for a build that doesn't define the directory. It is a relative path, so it then
// depends on where the tool is started.
#define PLATEFUL_CONTENT_DIR "resources/CSVChart"
#endif

namespace {

// Rounds to the nearest second and lets hours run past a day: 90061 seconds gives 25:01:01.
std::string Clock(double seconds) {
    long long s = std::llround(seconds);
    return fmt::format("{}:{:02}:{:02}", s / 3600, s / 60 % 60, s % 60);
}

int WriteTables(const std::string& dir) {
    // With an error code the call reports failure without throwing, and a directory that already
    // exists is no error.
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec) {
        fmt::print(stderr, "cannot create {}: {}\n", dir, ec.message());
        return 1;
    }
    int count = 0;
    for (const economy_gen::CsvTable& table : economy_gen::BuildAllTables()) {
        std::string path = dir + "/" + table.name + ".csv";
        // Binary mode keeps the LF line ends that Render() produces on platforms that would
        // otherwise translate them; trunc replaces the old table.
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out << table.Render();
        if (!out) {
            fmt::print(stderr, "cannot write {}\n", path);
            // Stops at the first table that fails; those written before it stay in the directory.
            return 1;
        }
        ++count;
    }
    fmt::print("wrote {} tables to {}\n", count, dir);
    return 0;
}

int Simulate() {
    const auto ladder = economy_gen::BuildDishLadder();
    const auto result = economy_gen::SimulateActivePlayer(ladder, 400 * 3600.0);
    fmt::print("{:>5}  {:<22}{:>11}{:>11}{:>8}\n", "dish", "name", "reached", "gap", "bought");
    double previous = 0;
    for (const auto& dish : ladder) {
        double at = result.dishReachedAt[static_cast<size_t>(dish.level)];
        // A negative time marks a dish the bot never reached. The listing ends there, so the gap
        // column compares neighbouring dishes that were both reached.
        if (at < 0) break;
        fmt::print("{:>5}  {:<22}{:>11}{:>11}{:>8}\n", dish.level, dish.name, Clock(at), Clock(at - previous),
                   result.purchases[static_cast<size_t>(dish.level)]);
        previous = at;
    }
    fmt::print("\nplayer level reached at:");
    // Starts at 2 and ends at the first level not reached or at the end of the list.
    for (size_t n = 2; n < result.playerReachedAt.size() && result.playerReachedAt[n] >= 0; ++n)
        fmt::print(" {}={}", n, Clock(result.playerReachedAt[n]));
    fmt::print("\nmerges: {}\n", result.merges);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::string out = PLATEFUL_CONTENT_DIR;
    bool simulate = false;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        // An "--out" with no directory after it fails this test and falls through to the usage
        // message and exit code 2.
        if (arg == "--out" && i + 1 < argc) {
            out = argv[++i];
        } else if (arg == "--simulate") {
            simulate = true;
        } else {
            fmt::print(stderr, "usage: {} [--out DIR] [--simulate]\n", argv[0]);
            return 2;
        }
    }
    try {
        // With both options given, the simulation runs and nothing is written, so the output
        // directory goes unused.
        return simulate ? Simulate() : WriteTables(out);
    } catch (const std::exception& e) {
        fmt::print(stderr, "economy generator: {}\n", e.what());
        return 1;
    }
}
