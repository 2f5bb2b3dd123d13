// The balance report on a small made-up run: the "reached by day 60" target is checked only by
// a run of 60 days or more and counts calendar day 60 in, the plots span the whole run with day
// 30 marked on the level plot, and the wall time per simulated day is a key figure.
#include "Report.h"
#include "Simulation.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <sstream>
#include <string>

namespace {

std::string FileText(const std::string& path) {
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// A regular player's series of two rows (the start and the end of the run) and the top dish
// reached on `topDay` (days since the start of the run).
void WriteRegularRun(const std::string& dir, int days, double topDay) {
    std::ofstream csv(dir + "/regular.csv");
    csv << "day,calendar,session,event,play_seconds,coins,profit_per_sec,highest_dish,player_level,tokens,videos,"
           "interstitials,banners,merges,features_unlocked";
    for (const char* prefix : {"claims_", "coins_", "tokens_"})
        for (const char* s : sim::kSources) csv << ',' << prefix << s;
    csv << '\n';
    for (const double day : {0.0, days - 0.5}) {
        csv << day << ",x,1,minute," << day * 3000 << ",1000,10,40,20,0,0,0,0,0,6";
        for (std::size_t i = 0; i < 3 * sim::kSources.size(); ++i) csv << ",0";
        csv << '\n';
    }
    std::ofstream events(dir + "/regular-events.csv");
    events << "kind,value,day,play_seconds\n";
    events << "dish,40," << topDay << ",100000\n";
}

std::optional<sim::TargetCheck> Target(const sim::ReportResult& report, const std::string& name) {
    for (const auto& t : report.targets)
        if (t.target == name) return t;
    return std::nullopt;
}

TEST(SimReport, TheDaySixtyTargetAndThePlotsFollowTheRunsLength) {
    struct Case {
        const char* name;
        int days;
        double topDay;
        std::optional<bool> reachedBy60;  // none: not checked
    };
    for (const Case& c : {Case{"sixty days, top during day 60", 60, 59.5, true},
                          Case{"sixty-one days, top on day 61", 61, 60.2, false},
                          Case{"thirty days: not checked", 30, 29.5, std::nullopt}}) {
        SCOPED_TRACE(c.name);
        testing_support::TempDir out;
        WriteRegularRun(out.path(), c.days, c.topDay);
        sim::ReportInput input;
        input.outDir = out.path();
        input.profiles = {"regular"};
        input.days = c.days;
        input.resourcesDir = "/nonexistent";  // no tables: the report falls back to its defaults
        input.wallSeconds["regular"] = 3.0 * c.days;
        const sim::ReportResult report = sim::WriteReport(input);
        ASSERT_TRUE(report.ok) << report.error;

        const auto target = Target(report, "dish 40 reached by day 60");
        ASSERT_EQ(target.has_value(), c.reachedBy60.has_value());
        if (target) {
            EXPECT_EQ(target->pass, *c.reachedBy60) << target->measured;
        }

        const std::string script = FileText(out.path() + "/plots.gp");
        EXPECT_NE(script.find("set xrange [1:" + std::to_string(c.days + 1) + "]"), std::string::npos) << "the whole run";
        const std::size_t levels = script.find("levels.png"), coins = script.find("coins.png");
        const std::size_t mark = script.find("set label 'day 30'");
        ASSERT_NE(mark, std::string::npos);
        EXPECT_TRUE(levels < mark && mark < coins) << "day 30 is marked on the level plot";

        EXPECT_NE(FileText(out.path() + "/report.md").find("| wall time per simulated day | 3.00 s ("), std::string::npos);
    }
}

}  // namespace
