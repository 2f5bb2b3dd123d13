#pragma once
// The balance report: reads what the simulated players left in the output folder (<name>.csv
// and <name>-events.csv per profile), checks the economy targets, draws the plots with gnuplot
// (a generated script, PNG through the cairo terminal) and writes report.md beside them.
#include <map>
#include <string>
#include <vector>

namespace sim {

struct TargetCheck {
    std::string target;
    std::string profile;
    std::string measured;
    bool pass = false;
};

struct ReportInput {
    std::string outDir;
    std::vector<std::string> profiles;  // names, in the order shown
    int days = 0;
    std::string resourcesDir;  // the tables the run played on (RedeemConfig, BaseConfig)
    std::string timing;        // the run's timing lines, quoted in the report
    // Wall seconds each profile's run took, by name (a key figure per simulated day; the target
    // is under 10 s for a regular day).
    std::map<std::string, double> wallSeconds;
    // What a publisher earns per 1,000 ads shown, in dollars: the revenue the payouts are set against.
    double rewardedPerThousand = 10;
    double interstitialPerThousand = 5;
    double bannerPerThousand = 0.5;
};

struct ReportResult {
    bool ok = false;
    std::string error;
    std::vector<TargetCheck> targets;
    bool plotted = false;
    std::string plotNote;  // why there are no plots, when there are none
};

ReportResult WriteReport(const ReportInput& input);
// The token costs of the cash-out options in the RedeemConfig table under `resourcesDir`, in
// the table's order (empty when the table cannot be read).
std::vector<double> CashOutTokenCosts(const std::string& resourcesDir);
// The targets as a fixed-width table (what `make balance` prints).
std::string TargetsTable(const std::vector<TargetCheck>& targets);

// Play time as h:mm:ss.
std::string PlayText(double seconds);

}  // namespace sim
