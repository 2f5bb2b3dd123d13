// A short run of the balance simulator on the real game: two sessions of a tiny profile on one
// calendar day. The time series has its columns, its running totals never go down, the second
// session found the offline earnings of the break, and the videos the profile accepts were
// watched to the end, and the day's check-in was claimed.
#include "Profile.h"
#include "Simulation.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::vector<std::string> Cells(const std::string& line) {
    std::vector<std::string> out;
    std::string cell;
    std::istringstream in(line);
    while (std::getline(in, cell, ',')) out.push_back(cell);
    return out;
}

TEST(SimRun, TwoSessionsWriteMonotoneTotalsAndEarnOffline) {
    std::string error;
    const auto profile = sim::ParseProfile(R"({"name": "tiny", "videos": "always",
        "sessions": [{"start": "09:00", "minutes": 30}, {"start": "13:00", "minutes": 2}]})",
                                           "tiny.json", error);
    ASSERT_TRUE(profile) << error;
    testing_support::TempDir out;
    sim::SimOptions options;
    options.profile = *profile;
    options.days = 1;
    options.outDir = out.path();
    options.serverBinary = PLATEFUL_BINARY_DIR "/server/plateful-devserver";
    options.frameSeconds = 1.0 / 30.0;
    const sim::SimResult result = sim::RunSimulation(options);
    ASSERT_TRUE(result.ok) << result.error;
    EXPECT_EQ(result.sessions, 2);

    std::ifstream csv(result.csvPath);
    std::string line;
    ASSERT_TRUE(std::getline(csv, line));
    const std::vector<std::string> header = Cells(line);
    auto column = [&](const std::string& name) {
        for (std::size_t i = 0; i < header.size(); ++i)
            if (header[i] == name) return static_cast<int>(i);
        ADD_FAILURE() << "no column " << name;
        return 0;
    };
    const std::vector<std::string> monotone = {"play_seconds", "highest_dish", "videos", "merges", "claims_offline",
                                               "coins_dish", "coins_offline", "tokens_new_dish", "day"};
    for (const char* name : {"calendar", "coins", "profit_per_sec", "player_level", "tokens", "features_unlocked", "session"})
        column(name);
    std::vector<std::vector<std::string>> rows;
    while (std::getline(csv, line)) rows.push_back(Cells(line));
    ASSERT_EQ(rows.size(), 2u + 30u + 2u);  // a start row and a row per minute, per session
    for (std::size_t r = 1; r < rows.size(); ++r) {
        ASSERT_EQ(rows[r].size(), header.size());
        for (const std::string& name : monotone) {
            const auto c = static_cast<std::size_t>(column(name));
            EXPECT_GE(std::stod(rows[r][c]), std::stod(rows[r - 1][c])) << name << " went down at row " << r;
        }
    }
    const auto& last = rows.back();
    EXPECT_GT(std::stod(last[column("coins_dish")]), 0);
    EXPECT_GT(std::stod(last[column("coins_offline")]), 0) << "the second session found no offline earnings";
    EXPECT_GE(std::stod(last[column("highest_dish")]), 6);
    EXPECT_GT(std::stod(last[column("videos")]), 0) << "the profile watches every video offered";
    EXPECT_EQ(last[column("session")], "2");
    // The day's check-in waits behind the bonus button from the first session on.
    EXPECT_EQ(std::stod(last[column("claims_checkin")]), 1) << "the first day's check-in was not claimed";
    EXPECT_GT(std::stod(last[column("tokens_checkin")]) + std::stod(last[column("coins_checkin")]), 0);
}

}  // namespace
