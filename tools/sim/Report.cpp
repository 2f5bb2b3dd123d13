/*
 * Turns the simulator's time series and event logs into a verdict on the game's balance, plots and
 * a Markdown report. WriteReport first loads two CSV files per profile, then the cash-out and
 * unlock levels from the game's own tables, and judges a list of targets on them. After that it
 * writes the data files and a gnuplot script, runs gnuplot, and writes report.md last, because the
 * report says whether the plots were drawn. Days are kept counted from 0 and play time in seconds;
 * the text helpers turn them into what a reader sees. Income columns are running totals, so the
 * last row of a series stands for the whole run.
 */
#include "Report.h"

#include "Simulation.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <sstream>

namespace sim {
namespace {

// Cuts a line at its commas, with no notion of quotes. An empty line gives no cells.
std::vector<std::string> Split(const std::string& line) {
    std::vector<std::string> out;
    std::string cell;
    std::istringstream in(line);
    while (std::getline(in, cell, ',')) out.push_back(cell);
    // getline reports no cell after a trailing comma, so "a,b," would come out as two cells. The
    // empty third one is added here to keep the row as wide as its header.
    if (!line.empty() && line.back() == ',') out.emplace_back();
    return out;
}

// Text that does not start with a number, the empty cell included, counts as 0.
double Number(const std::string& text) { return std::strtod(text.c_str(), nullptr); }

// A CSV file as text: cells are turned into numbers only where they are used. Columns are found by
// header name, so their order in the file may change; -1 means there is no such column.
struct Table {
    std::vector<std::string> header;
    std::vector<std::vector<std::string>> rows;
    int Column(const std::string& name) const {
        auto it = std::find(header.begin(), header.end(), name);
        return it == header.end() ? -1 : static_cast<int>(it - header.begin());
    }
};

// Reads the header, drops `skipRows` lines after it and keeps the other lines that are not empty.
// The game's tables need a skip of 1 for their type line, the simulator's files none. A file with
// only a header still succeeds, so a caller that needs rows must check for them.
bool ReadTable(const std::string& path, Table& table, std::size_t skipRows = 0) {
    std::ifstream in(path);
    if (!in) return false;
    std::string line;
    if (!std::getline(in, line)) return false;
    table.header = Split(line);
    // The reading happens in the loop's condition. The count is tested first, so no data row is
    // consumed once enough lines are skipped.
    for (std::size_t i = 0; i < skipRows && std::getline(in, line); ++i) {
    }
    while (std::getline(in, line))
        if (!line.empty()) table.rows.push_back(Split(line));
    return true;
}

// One line of a profile's event log: what happened (`kind`, `value`), the calendar day since the
// start of the run, counted from 0 with a fraction, and the play seconds until then.
struct Event {
    std::string kind, value;
    double day, play;
};

// Everything measured for one profile. The methods that search or measure gaps take the events in
// file order and do not sort them.
struct ProfileRun {
    std::string name;
    Table series;
    std::vector<Event> events;
    // The value at the end of the run, which for a running total is the sum over the run. A
    // missing column or an empty series gives 0.
    double Last(const std::string& column) const {
        const int c = series.Column(column);
        return c < 0 || series.rows.empty() ? 0 : Number(series.rows.back()[static_cast<std::size_t>(c)]);
    }
    // The first match in the log. Values are compared as text, so a caller must format a number
    // just as the log does: "1500" does not match "1500.0".
    std::optional<Event> Find(const std::string& kind, const std::string& value) const {
        for (const Event& e : events)
            if (e.kind == kind && e.value == value) return e;
        return std::nullopt;
    }
    // The longest stretch of calendar days, up to `until`, in which no event of `kind` came
    // (from the start of the run to the first one, between two, from the last to `until`).
    double LongestCalendarGap(const std::string& kind, double until) const {
        // With events on days 1, 2.5 and 6 and `until` 5, the gaps are 1 and 1.5, day 6 is passed
        // over, and the tail from 2.5 to 5 makes the result 2.5. With no event at all the result
        // is `until` itself.
        double last = 0, worst = 0;
        for (const Event& e : events) {
            if (e.kind != kind || e.day > until) continue;
            worst = std::max(worst, e.day - last);
            last = e.day;
        }
        return std::max(worst, until - last);
    }
    // Play seconds from each dish level to the next: (level reached, gap).
    std::vector<std::pair<int, double>> DishGaps() const {
        std::vector<std::pair<int, double>> gaps;
        // -1 marks that no dish has been seen, as 0 is a possible play time. The first dish only
        // sets the start: level 2 at 60 s and level 3 at 150 s give the single entry (3, 90).
        double before = -1;
        for (const Event& e : events) {
            if (e.kind != "dish") continue;
            if (before >= 0) gaps.emplace_back(std::atoi(e.value.c_str()), e.play - before);
            before = e.play;
        }
        return gaps;
    }
};

// Shows days counted from 1: 0.5, the middle of the first day, becomes "day 1.5". Comparisons
// elsewhere work on the raw value, so mind the difference of one.
std::string DayText(double day) { return fmt::format("day {:.1f}", day + 1); }

// Single quotes keep a path with spaces in one piece, both in the gnuplot script and on the
// shell's command line.
std::string Quote(const std::string& path) { return "'" + path + "'"; }

}  // namespace

// Play time as h:mm:ss. Rounding comes before the split, so 59.6 s reads 0:01:00 and never
// 0:00:60. Hours are not wrapped into days: 90000 s is 25:00:00.
std::string PlayText(double seconds) {
    const long long s = std::llround(seconds);
    return fmt::format("{}:{:02}:{:02}", s / 3600, s / 60 % 60, s % 60);
}

std::string TargetsTable(const std::vector<TargetCheck>& targets) {
    // The starting widths are the lengths of the headings "target", "profile" and "measured", so a
    // column is never narrower than its heading. In the format strings each text is followed by
    // the width it is padded to.
    std::size_t w0 = 6, w1 = 7, w2 = 8;
    for (const auto& t : targets) {
        w0 = std::max(w0, t.target.size());
        w1 = std::max(w1, t.profile.size());
        w2 = std::max(w2, t.measured.size());
    }
    std::string out = fmt::format("{:<{}}  {:<{}}  {:<{}}  {}\n", "target", w0, "profile", w1, "measured", w2, "result");
    for (const auto& t : targets)
        out += fmt::format("{:<{}}  {:<{}}  {:<{}}  {}\n", t.target, w0, t.profile, w1, t.measured, w2, t.pass ? "PASS" : "FAIL");
    return out;
}

// The token price of each cash-out, in the order of the table. The list is empty when the table
// cannot be read or lacks the column.
std::vector<double> CashOutTokenCosts(const std::string& resourcesDir) {
    std::vector<double> costs;
    Table redeem;
    if (ReadTable(resourcesDir + "/CSVChart/RedeemConfig.csv", redeem, 1)) {
        const int tokens = redeem.Column("redeem_coins_num");
        for (const auto& row : redeem.rows)
            if (tokens >= 0 && static_cast<std::size_t>(tokens) < row.size()) costs.push_back(Number(row[static_cast<std::size_t>(tokens)]));
    }
    return costs;
}

// Needs at least one profile, since the plot columns are looked up in the first run. A missing
// series or event file ends it early with `error` set. A failed target or a failed gnuplot does
// not: these are results to report.
ReportResult WriteReport(const ReportInput& input) {
    ReportResult result;
    std::vector<ProfileRun> runs;
    for (const std::string& name : input.profiles) {
        ProfileRun run;
        run.name = name;
        // A series with a header but no rows is refused like a missing one. An event file without
        // rows is accepted below, as a run may simply have reached nothing.
        if (!ReadTable(input.outDir + "/" + name + ".csv", run.series) || run.series.rows.empty()) {
            result.error = "no time series for " + name + " in " + input.outDir;
            return result;
        }
        Table events;
        if (!ReadTable(input.outDir + "/" + name + "-events.csv", events)) {
            result.error = "no events for " + name + " in " + input.outDir;
            return result;
        }
        // Events are read by position, not by header name: kind, value, day, play seconds. A
        // shorter row is dropped.
        for (const auto& row : events.rows)
            if (row.size() >= 4) run.events.push_back({row[0], row[1], Number(row[2]), Number(row[3])});
        runs.push_back(std::move(run));
    }

    // The cash-out thresholds and the feature unlocks of the tables played on.
    std::vector<std::pair<double, double>> thresholds;  // tokens, dollars
    // Rows keep the table's order, and the code below takes the first one as the first cash-out.
    // It also sets the dollar worth of a token.
    Table redeem;
    if (ReadTable(input.resourcesDir + "/CSVChart/RedeemConfig.csv", redeem, 1)) {
        const int tokens = redeem.Column("redeem_coins_num"), money = redeem.Column("redeem_money_num");
        for (const auto& row : redeem.rows)
            if (tokens >= 0 && money >= 0) thresholds.emplace_back(Number(row[tokens]), Number(row[money]));
    }
    std::map<std::string, int> unlockLevels;
    Table base;
    if (ReadTable(input.resourcesDir + "/CSVChart/BaseConfig.csv", base, 1)) {
        // Table keys and the names the report shows for them; the keys must match the table's
        // spelling letter for letter. A key the table lacks is left out of `unlockLevels`, and so
        // out of the count of features to unlock.
        const std::map<std::string, std::string> keys = {{"speed_up_unlock_user_level", "speed-up"},
                                                         {"challenge_unlock_user_level", "challenges"},
                                                         {"ballon_unlock_user_level", "balloons"},
                                                         {"shop_unlock_user_level", "shop"},
                                                         {"luckywheel_unlock_user_level", "lucky wheel"},
                                                         {"invest_unlock_user_level", "invest"}};
        for (const auto& row : base.rows)
            if (row.size() >= 2 && keys.count(row[0])) unlockLevels[keys.at(row[0])] = std::atoi(row[1].c_str());
    }

    // The targets.
    auto& targets = result.targets;
    // The order of these calls is the order of the rows in both the text table and report.md.
    auto add = [&](const std::string& target, const std::string& profile, const std::string& measured, bool pass) {
        targets.push_back({target, profile, measured, pass});
    };
    for (const ProfileRun& run : runs) {
        // An event that never came shows as "never" and fails the target, instead of passing with
        // a time of 0.
        const auto merge = run.Find("first_merge", "1");
        add("first merge within the first minute", run.name, merge ? PlayText(merge->play) : "never", merge && merge->play <= 60);
        const auto level2 = run.Find("level", "2");
        add("player level 2 within about 5 min (<= 6:00)", run.name, level2 ? PlayText(level2->play) : "never",
            level2 && level2->play <= 360);
        const auto gaps = run.DishGaps();
        double earlyWorst = 0;
        // Without this flag a run that never got to level 5 would pass with a longest wait of 0. A
        // run that stops at level 7 is judged on levels 5 to 7.
        bool earlySeen = false;
        for (const auto& [level, gap] : gaps)
            if (level >= 5 && level <= 10) {
                earlyWorst = std::max(earlyWorst, gap);
                earlySeen = true;
            }
        add("dish levels 5-10 each within 6 min of play", run.name, earlySeen ? "longest " + PlayText(earlyWorst) : "not reached",
            earlySeen && earlyWorst <= 360);
        // A stall: a wait more than three times the longest one before it (from level 6 on).
        double longest = 0;
        std::string stall = "none";
        bool stalled = false;
        for (const auto& [level, gap] : gaps) {
            // After waits of 100 s and 200 s, one of 700 s is a stall, as it exceeds 3 x 200. Only
            // the first stall is named.
            if (level >= 6 && longest > 0 && gap > 3 * longest && !stalled) {
                stall = fmt::format("level {} took {}", level, PlayText(gap));
                stalled = true;
            }
            // Updated after the test, so a wait is compared only with those before it. Waits below
            // level 6 are not tested but do raise this bar.
            longest = std::max(longest, gap);
        }
        add("no dish wait > 3x the longest before it", run.name, stall, !stalled);
        double lastUnlock = 0;
        int unlocked = 0;
        for (const auto& [feature, level] : unlockLevels) {
            // A feature opens on reaching its player level, so its time is that of the level
            // event. The latest of these is when everything is open.
            if (const auto e = run.Find("level", std::to_string(level))) {
                lastUnlock = std::max(lastUnlock, e->play);
                ++unlocked;
            }
        }
        // The second condition fails the target when no unlock levels could be read, where 0 of 0
        // would otherwise count as all.
        const bool allUnlocked = unlocked == static_cast<int>(unlockLevels.size()) && unlocked > 0;
        add("all features unlocked within 2 h of play", run.name,
            allUnlocked ? PlayText(lastUnlock) : fmt::format("{} of {}", unlocked, unlockLevels.size()),
            allUnlocked && lastUnlock <= 7200);
    }
    {
        std::vector<int> levels;
        for (const auto& [feature, level] : unlockLevels) levels.push_back(level);
        // Sorting puts equal levels side by side, the only place adjacent_find looks: 5,3,5
        // becomes 3,5,5 and fails. This judges the tables, so it is added once and not per
        // profile.
        std::sort(levels.begin(), levels.end());
        const bool distinct = std::adjacent_find(levels.begin(), levels.end()) == levels.end() && !levels.empty();
        std::string text;
        for (int l : levels) text += (text.empty() ? "" : ",") + std::to_string(l);
        add("features unlock at different player levels", "tables", text, distinct);
    }
    // The fallbacks belong together: 1500 tokens at the 1e-4 dollars per token used further down
    // are the $0.15 named here. Change them together.
    const double firstCash = thresholds.empty() ? 1500 : thresholds.front().first;
    const std::string firstCashName = thresholds.empty() ? "$0.15" : fmt::format("${}", thresholds.front().second);
    for (const ProfileRun& run : runs) {
        const auto cash = run.Find("tokens", fmt::format("{:.0f}", firstCash));
        if (run.name == "regular") {
            // Days count from 0, so `day < 7` covers the first seven days: 6.9, shown as "day
            // 7.9", still passes.
            add("first " + firstCashName + " cash-out within the first week", run.name, cash ? DayText(cash->day) : "never",
                cash && cash->day < 7);
            // The longest play without a claim in the first week comes from the claim counters.
            const int dayCol = run.series.Column("day"), playCol = run.series.Column("play_seconds");
            // Every source except "dish" and "trash" counts as a claim here.
            std::vector<int> claimCols;
            for (const char* s : kSources)
                if (std::string(s) != "dish" && std::string(s) != "trash") claimCols.push_back(run.series.Column(std::string("claims_") + s));
            double lastClaim = 0, worst = 0;
            // No total can equal -1, so the first row always starts the clock at its own play
            // time.
            long long lastTotal = -1;
            for (const auto& row : run.series.rows) {
                // Stops at the first row of the second week, which relies on the rows being in
                // order of the day.
                if (Number(row[static_cast<std::size_t>(dayCol)]) >= 7) break;
                long long total = 0;
                for (int c : claimCols) total += static_cast<long long>(Number(row[static_cast<std::size_t>(c)]));
                const double playNow = Number(row[static_cast<std::size_t>(playCol)]);
                // The counters only show that a claim came since the row before, so waits are as
                // exact as the spacing of rows. With a claim at play second 300 and none by the
                // row at 960, the wait is 660 s and the target fails.
                if (total != lastTotal) {
                    lastTotal = total;
                    lastClaim = playNow;
                }
                worst = std::max(worst, playNow - lastClaim);
            }
            add("never > 10 min of play without a claim, first week", run.name, "longest " + PlayText(worst), worst <= 600);
        }
        // A casual player who never cashes out passes, since this target only forbids doing so too
        // early. `day >= 1` is the start of the second day.
        if (run.name == "casual")
            add("first " + firstCashName + " cash-out not before day 2", run.name, cash ? DayText(cash->day) : "never",
                !cash || cash->day >= 1);
    }

    // The long middle: the top dish must not come early, and something new must keep coming.
    constexpr int kTopDish = 40;
    // Targets hang on the profile's name: one that is not listed here gets no row for the top
    // dish.
    const std::map<std::string, int> topDishNotBefore = {{"regular", 30}, {"grinder", 20}, {"casual", 45}};
    for (const ProfileRun& run : runs) {
        const auto top = run.Find("dish", std::to_string(kTopDish));
        if (const auto it = topDishNotBefore.find(run.name); it != topDishNotBefore.end()) {
            // Compared in days counted from 1, as shown: for a limit of 30, a raw day of 29.2
            // reads "day 30.2" and passes, while 28.9 reads 29.9 and fails.
            add(fmt::format("dish {} not before day {}", kTopDish, it->second), run.name,
                top ? DayText(top->day) : fmt::format("not reached in {} days", input.days),
                !top || top->day + 1 >= it->second);
        }
        if (run.name != "regular") continue;
        // Checked only by a run long enough to tell. Calendar day 60 is the run's day 59.0 to 60.0.
        if (input.days >= 60)
            add(fmt::format("dish {} reached by day 60", kTopDish), run.name, top ? DayText(top->day) : "not reached",
                top && top->day < 60);
        // Capped at the length of the run, or a 10-day run would be charged with a gap over 20
        // days it never played.
        const double until = std::min(30.0, static_cast<double>(input.days));
        const double dishGap = run.LongestCalendarGap("dish", until);
        add("a new dish level at least every 3 days through day 30", run.name, fmt::format("longest {:.1f} days", dishGap),
            dishGap <= 3);
        const double levelGap = run.LongestCalendarGap("level", until);
        add("a level-up at least every 4 days through day 30", run.name, fmt::format("longest {:.1f} days", levelGap),
            levelGap <= 4);
    }

    // What the rewards cost whoever runs the game: the dollars the tokens earned are worth,
    // against what the ads the same play showed bring.
    const double dollarsPerToken = thresholds.empty() || thresholds.front().first <= 0
                                       ? 1e-4
                                       : thresholds.front().second / thresholds.front().first;
    for (const ProfileRun& run : runs) {
        // Sums the tokens earned from each source, not the balance in the "tokens" column, so
        // tokens already spent count as well.
        double earned = 0;
        for (const char* s : kSources) earned += run.Last(std::string("tokens_") + s);
        const double paid = earned * dollarsPerToken;
        // Prices are per thousand shown: 500 videos at $10 per thousand bring $5.
        const double revenue = run.Last("videos") / 1000 * input.rewardedPerThousand +
                               run.Last("interstitials") / 1000 * input.interstitialPerThousand +
                               run.Last("banners") / 1000 * input.bannerPerThousand;
        const double limit = run.name == "casual" ? 1.0 : 0.4;
        // The tiny margin absorbs floating-point rounding at the limit. With no ad revenue the
        // percentage shows 0, and the target passes only if next to nothing was paid out.
        add(fmt::format("payouts at most {:.0f}% of the ad revenue", limit * 100), run.name,
            fmt::format("${:.2f} of ${:.2f} ({:.0f}%)", paid, revenue, revenue > 0 ? 100 * paid / revenue : 0),
            paid <= limit * revenue + 1e-9);
    }

    // Data files for the plots.
    const std::string& out = input.outDir;
    {
        // One row per profile and currency, such as "regular-coins", holding each source's
        // percentage of that income. A total of 0 gives zeros instead of a division by zero. The
        // enclosing block closes both data files, so they are complete on disk before gnuplot
        // reads them.
        std::ofstream share(out + "/income_share.dat");
        share << "profile";
        for (const char* s : kSources) share << ' ' << s;
        share << '\n';
        for (const char* unit : {"coins", "tokens"}) {
            for (const ProfileRun& run : runs) {
                double total = 0;
                for (const char* s : kSources) total += run.Last(std::string(unit) + "_" + s);
                share << run.name << '-' << unit;
                for (const char* s : kSources) share << ' ' << (total > 0 ? 100 * run.Last(std::string(unit) + "_" + s) / total : 0);
                share << '\n';
            }
        }
        std::ofstream gaps(out + "/dish_gaps.dat");
        gaps << "# level";
        for (const ProfileRun& run : runs) gaps << ' ' << run.name;
        gaps << "  (play minutes from the level before)\n";
        // Level 1 has no level before it to measure from, so the rows start at 2.
        for (int level = 2; level <= 40; ++level) {
            gaps << level;
            for (const ProfileRun& run : runs) {
                // gnuplot draws no point for NaN, so a level the run did not reach leaves a hole
                // in its line instead of a wait of 0.
                std::string cell = "NaN";
                for (const auto& [l, gap] : run.DishGaps())
                    if (l == level) cell = fmt::format("{:.3f}", gap / 60);
                gaps << ' ' << cell;
            }
            gaps << '\n';
        }
    }
    // gnuplot counts columns from 1, Column() from 0. Positions come from the first run and are
    // used for all, so every series must have the same column order.
    const int dayCol = runs.front().series.Column("day") + 1;
    auto col = [&](const std::string& name) { return runs.front().series.Column(name) + 1; };
    // The time series run over the whole run, in calendar days counted from 1 as the report
    // counts them (day 30.5 is the middle of the thirtieth day).
    std::string script = "set terminal pngcairo noenhanced size 1200,800 font 'DejaVu Sans,11'\nset datafile separator ','\n"
                         "set grid\nset key left top\n";
    // The x values are shifted to days counted from 1, so 30 days of play span 1 to 31.
    script += fmt::format("set xrange [1:{}]\n", input.days + 1);
    // Builds one plot command with a line per profile. `skip 1` passes over the CSV header, and
    // steps hold a value until the next row, without inventing a slope across the hours between
    // sessions.
    auto lines = [&](int column, const std::string& extra = "") {
        std::string plot = "plot ";
        for (std::size_t i = 0; i < runs.size(); ++i) {
            if (i) plot += ", ";
            plot += fmt::format("{} skip 1 using (${}+1):{} with steps lw 2 title '{}'{}", Quote(out + "/" + runs[i].name + ".csv"),
                                dayCol, column, runs[i].name, extra);
        }
        return plot + "\n";
    };
    script += fmt::format("set output {}\nset multiplot layout 2,1\nset xlabel 'calendar day'\nset ylabel 'highest dish level'\n",
                          Quote(out + "/levels.png"));
    // Day 30, where the long-middle targets look: the top dish not before it, something new until it.
    if (input.days >= 30)
        script += "set arrow from 30, graph 0 to 30, graph 1 nohead lw 2 dt 2 lc rgb '#aa3333'\n"
                  "set label 'day 30' at 30, graph 0.96 offset 0.6,0 tc rgb '#aa3333'\n";
    script += lines(col("highest_dish"));
    // Arrows, labels and log scales stay in force until unset, so each chart clears its own before
    // the next begins.
    script += "set ylabel 'player level'\n" + lines(col("player_level")) + "unset multiplot\nunset arrow\nunset label\n";
    script += fmt::format("set output {}\nset multiplot layout 2,1\nset logscale y\nset ylabel 'coins'\n", Quote(out + "/coins.png"));
    script += lines(col("coins"));
    script += "set ylabel 'profit per second'\n" + lines(col("profit_per_sec")) + "unset multiplot\nunset logscale y\n";
    script += fmt::format("set output {}\nset ylabel 'tokens'\nset key left top\n", Quote(out + "/tokens.png"));
    // "graph" coordinates run from 0 to 1 across the chart and "first" ones follow the axis, so
    // each line spans the full width at its token height.
    for (const auto& [tokens, dollars] : thresholds)
        script += fmt::format("set arrow from graph 0, first {0} to graph 1, first {0} nohead dt 2 lc rgb '#888888'\n"
                              "set label '${1} ({0} tokens)' at graph 0.01, first {0} offset 0,0.6 tc rgb '#555555'\n",
                              tokens, dollars);
    script += lines(col("tokens")) + "unset arrow\nunset label\n";
    // The series are split at commas, the .dat files at spaces, hence the new separator. The x
    // range goes back to automatic because these bars stand for profiles, not days.
    script += fmt::format("set output {}\nset datafile separator whitespace\nset style data histograms\n"
                          "set style histogram rowstacked\nset style fill solid 0.9 border -1\nset boxwidth 0.7\n"
                          "set ylabel 'share of income (%)'\nset yrange [0:100]\nset key outside right top\nunset xlabel\n"
                          "set xtics rotate by -20\nset xrange [*:*]\n",
                          Quote(out + "/income_share.png"));
    // One colour per source: gnuplot's own cycle repeats after eight, which made sources look alike.
    script += "sourceColours = '#1f77b4 #ff7f0e #2ca02c #d62728 #9467bd #8c564b #e377c2 #7f7f7f #bcbd22 #17becf "
              "#aec7e8 #ffbb78 #98df8a #ff9896 #c5b0d5'\n";
    // Column 1 holds the row's name, so the sources start at 2, and c-1 picks the first colour for
    // the first source. The list has fifteen colours; more sources than that need more colours.
    script += fmt::format("plot for [c=2:{}] {} using c:xtic(1) title columnheader(c) lc rgb word(sourceColours, c-1)\n",
                          kSources.size() + 1, Quote(out + "/income_share.dat"));
    // Undoes the bar style, the 0 to 100 range and the tilted labels of the chart before, which
    // would otherwise carry over.
    script += fmt::format("set output {}\nunset style\nset style data linespoints\nset autoscale y\nset yrange [*:*]\nset xtics norotate\n"
                          "set logscale y\nset key left top\nset xlabel 'dish level reached'\nset ylabel 'play minutes since the level before'\n",
                          Quote(out + "/dish_gaps.png"));
    script += "plot ";
    // Column 1 is the level, so run 0 is in column 2, in the order the data file was written.
    for (std::size_t i = 0; i < runs.size(); ++i)
        script += fmt::format("{}{} using 1:{} with linespoints lw 2 title '{}'", i ? ", " : "", Quote(out + "/dish_gaps.dat"), i + 2,
                              runs[i].name);
    script += "\n";
    {
        // The block closes the script before gnuplot starts, which might otherwise read it half
        // written.
        std::ofstream file(out + "/plots.gp");
        file << script;
    }
    // The shell's exit status tells whether gnuplot can be found. Without it the script stays on
    // disk for later use, and the note explains the absent pictures in the report.
    if (std::system("command -v gnuplot >/dev/null 2>&1") != 0) {
        result.plotNote = "The plots were not drawn: gnuplot is not installed (scripts/install-deps installs gnuplot-nox); "
                          "the script is " + out + "/plots.gp.";
    } else if (std::system(("gnuplot " + Quote(out + "/plots.gp") + " 2>" + Quote(out + "/gnuplot.log")).c_str()) != 0) {
        result.plotNote = "The plots were not drawn: gnuplot failed (see " + out + "/gnuplot.log).";
    } else {
        result.plotted = true;
    }

    // report.md
    std::ofstream md(out + "/report.md");
    md << "# Balance report\n\n";
    md << fmt::format("{} simulated days of the real game for each profile, played by the bot through the same boot, "
                      "windows and taps as a person; the game is shut down and started again between sessions.\n\n",
                      input.days);
    // The closing fence needs a line of its own, so the timing text has to end with a line end.
    if (!input.timing.empty()) md << "```\n" << input.timing << "```\n\n";
    if (!result.plotted) md << "**" << result.plotNote << "**\n\n";
    md << "## Targets\n\n| target | profile | measured | result |\n|---|---|---|---|\n";
    for (const auto& t : targets) md << fmt::format("| {} | {} | {} | {} |\n", t.target, t.profile, t.measured, t.pass ? "PASS" : "**FAIL**");
    // The first heading is blank, as that column holds the row labels. The separator line
    // therefore has one cell more than there are profiles.
    md << "\n## Key figures\n\n| | " ;
    for (const ProfileRun& run : runs) md << run.name << " | ";
    md << "\n|---|";
    for (std::size_t i = 0; i < runs.size(); ++i) md << "---|";
    md << "\n";
    // Writes its row at once, so the calls must follow the heading and their order is the order in
    // the report. Cells come in the same order of runs as the heading.
    auto rowOf = [&](const std::string& label, const std::function<std::string(const ProfileRun&)>& cell) {
        md << "| " << label << " | ";
        for (const ProfileRun& run : runs) md << cell(run) << " | ";
        md << "\n";
    };
    rowOf("play per day", [&](const ProfileRun& r) {
        // The floor of 1 here and in the other daily figures avoids dividing by zero in a run of 0
        // days.
        return PlayText(r.Last("play_seconds") / std::max(1, input.days));
    });
    rowOf("wall time per simulated day", [&](const ProfileRun& r) {
        const auto it = input.wallSeconds.find(r.name);
        return it == input.wallSeconds.end() ? std::string("not measured")
                                             : fmt::format("{:.2f} s ({:.1f} s for {} days)", it->second / std::max(1, input.days),
                                                           it->second, input.days);
    });
    // Named copies, not structured bindings: clang 14 cannot capture those in a lambda.
    for (const auto& threshold : thresholds) {
        const auto tokens = threshold.first;
        const auto dollars = threshold.second;
        // Looks up the event by the same rounded text as the cash-out targets, so the table and
        // the verdicts agree.
        rowOf(fmt::format("first ${} cash-out ({:.0f} tokens)", dollars, tokens), [&](const ProfileRun& r) {
            const auto e = r.Find("tokens", fmt::format("{:.0f}", tokens));
            return e ? DayText(e->day) + " (" + PlayText(e->play) + " played)" : std::string("not reached");
        });
    }
    for (const auto& unlock : unlockLevels) {
        const auto& feature = unlock.first;
        const auto level = unlock.second;
        rowOf(fmt::format("{} unlocks (player level {})", feature, level), [&](const ProfileRun& r) {
            const auto e = r.Find("level", std::to_string(level));
            return e ? DayText(e->day) + ", " + PlayText(e->play) + " played" : std::string("not reached");
        });
    }
    rowOf("longest wait for a new dish", [&](const ProfileRun& r) {
        double worst = 0;
        // Stays 0 when there are no gaps, which works as "none" because a gap always belongs to a
        // level reached after another.
        int at = 0;
        for (const auto& [level, gap] : r.DishGaps())
            if (gap > worst) {
                worst = gap;
                at = level;
            }
        return at ? fmt::format("{} of play, for level {}", PlayText(worst), at) : std::string("none");
    });
    rowOf("highest dish at the end", [&](const ProfileRun& r) { return fmt::format("{:.0f}", r.Last("highest_dish")); });
    rowOf("player level at the end", [&](const ProfileRun& r) { return fmt::format("{:.0f}", r.Last("player_level")); });
    rowOf("tokens at the end", [&](const ProfileRun& r) { return fmt::format("{:.0f}", r.Last("tokens")); });
    rowOf("videos watched", [&](const ProfileRun& r) { return fmt::format("{:.0f}", r.Last("videos")); });
    rowOf("interstitials / banners shown", [&](const ProfileRun& r) {
        return fmt::format("{:.0f} / {:.0f}", r.Last("interstitials"), r.Last("banners"));
    });
    rowOf(fmt::format("ad revenue (${} / ${} / ${} per 1,000)", input.rewardedPerThousand, input.interstitialPerThousand,
                      input.bannerPerThousand),
          [&](const ProfileRun& r) {
              // The same sum as in the payout target; change both together, or the figure and the
              // verdict will disagree.
              const double revenue = r.Last("videos") / 1000 * input.rewardedPerThousand +
                                     r.Last("interstitials") / 1000 * input.interstitialPerThousand +
                                     r.Last("banners") / 1000 * input.bannerPerThousand;
              return fmt::format("${:.2f} (${:.2f} a day)", revenue, revenue / std::max(1, input.days));
          });
    rowOf("paid out (the tokens earned, in dollars)", [&](const ProfileRun& r) {
        double earned = 0;
        for (const char* s : kSources) earned += r.Last(std::string("tokens_") + s);
        const double paid = earned * dollarsPerToken;
        const double videos = r.Last("videos");
        // Paying out $2 over 400 videos reads as $5 per 1,000. The part is left out when no video
        // was watched.
        return fmt::format("${:.2f} (${:.2f} a day{})", paid, paid / std::max(1, input.days),
                           videos > 0 ? fmt::format(", ${:.2f} per 1,000 videos", paid / videos * 1000) : std::string());
    });
    rowOf("offline coins (share of coins)", [&](const ProfileRun& r) {
        double total = 0;
        for (const char* s : kSources) total += r.Last(std::string("coins_") + s);
        return fmt::format("{:.1f}%", total > 0 ? 100 * r.Last("coins_offline") / total : 0);
    });
    md << "\n## Plots\n\n";
    // These names must match the outputs set in the gnuplot script. They are plain file names
    // because the report lies in the same directory as the pictures.
    const std::vector<std::pair<std::string, std::string>> plots = {
        {"levels.png", "Highest dish and player level over calendar days"},
        {"coins.png", "Coins and profit per second (log scale)"},
        {"income_share.png", "Share of income by source, coins and tokens apart"},
        {"tokens.png", "Tokens against the cash-out thresholds"},
        {"dish_gaps.png", "Play time between new dish levels"}};
    for (const auto& [file, title] : plots) {
        md << "### " << title << "\n\n";
        if (result.plotted) md << "![" << title << "](" << file << ")\n\n";
        else md << "(not drawn)\n\n";
    }
    md << "The time series are " ;
    for (const ProfileRun& run : runs) md << "`" << run.name << ".csv` ";
    md << "(one row per session start and per minute of play; income columns are running totals) and the moments "
          "of new levels are in the `-events.csv` files.\n";
    // Says that the report was put together, not that the targets passed; for that a caller must
    // look through `targets`.
    result.ok = true;
    return result;
}

}  // namespace sim
