// plateful-sim: plays the real game headless for simulated calendar days, the way the given
// player profiles play it, and writes a balance report (time series, plots, targets). Each
// profile runs in its own process, in parallel.
#include "Profile.h"
#include "Report.h"
#include "Simulation.h"

#include "engine/core/Application.h"
#include "game/app/boot/ProductIdentity.h"

#include <CLI/CLI.hpp>
#include <fmt/format.h>

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Expects at least one day, which the --days range ensures. 150 s of wall time over 30 days reads
// as 5.00 s per simulated day; a wall time of 0 shows 0 frames/s instead of dividing by it.
std::string TimingLine(const sim::Profile& profile, int days, const sim::SimResult& r) {
    return fmt::format("{}: {} days, {} sessions, {} of play in {:.1f} s wall ({:.2f} s per simulated day, {:.0f} frames/s)",
                       profile.name, days, r.sessions, sim::PlayText(r.playSeconds), r.wallSeconds, r.wallSeconds / days,
                       r.wallSeconds > 0 ? r.frames / r.wallSeconds : 0.0);
}

// A file that cannot be opened gives an empty string, which simply adds nothing to the report's
// timing text.
std::string ReadAll(const std::string& path) {
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

// Reads the profiles, plays each in a forked child and builds the report from the files the
// children leave. Returns 2 for a profile that cannot be read, and 1 when a run or the report
// fails.
int main(int argc, char** argv) {
    ApplyProductIdentity();
    CLI::App cli{"Plays the real game for simulated days per player profile and writes a balance report"};
    std::vector<std::string> profileFiles;
    int days = 30;
    std::string out = "build/balance";
    std::string server = PLATEFUL_DEVSERVER_BINARY;
    double frame = 1.0 / 60.0;
    unsigned seed = 1;
    int jobs = 0;
    bool noReport = false, progress = false;
    cli.add_option("--profile", profileFiles, "player profile files (JSON)")->required()->check(CLI::ExistingFile);
    cli.add_option("--days", days, "simulated calendar days")->check(CLI::Range(1, 365));
    cli.add_option("--out", out, "folder for the CSVs, plots and report.md");
    cli.add_option("--server", server, "the plateful-devserver program");
    cli.add_option("--frame", frame, "game seconds per frame")->check(CLI::Range(0.001, 0.25));
    cli.add_option("--seed", seed, "seed of the video choices of a 'sometimes' player");
    cli.add_option("--jobs", jobs, "profiles played at once (default: all)")->check(CLI::NonNegativeNumber);
    sim::ReportInput input;
    cli.add_option("--rewarded-cpm", input.rewardedPerThousand, "dollars a rewarded video brings per 1,000")
        ->check(CLI::NonNegativeNumber);
    cli.add_option("--interstitial-cpm", input.interstitialPerThousand, "dollars per 1,000 interstitials")
        ->check(CLI::NonNegativeNumber);
    cli.add_option("--banner-cpm", input.bannerPerThousand, "dollars per 1,000 banners")->check(CLI::NonNegativeNumber);
    cli.add_flag("--no-report", noReport, "only the time series, no report");
    cli.add_flag("--progress", progress, "a line per simulated day");
    // Returns from main on --help or a rejected value, so the code below works with options that
    // passed their checks.
    CLI11_PARSE(cli, argc, argv);

    std::vector<sim::Profile> profiles;
    // The profiles are read before the first fork, so one bad file stops the program before any
    // play has begun.
    for (const std::string& file : profileFiles) {
        std::string error;
        auto profile = sim::ReadProfile(file, error);
        if (!profile) {
            std::fprintf(stderr, "plateful-sim: %s\n", error.c_str());
            return 2;
        }
        profiles.push_back(*profile);
    }
    // The tables the game plays on (it honours PLATEFUL_RESOURCES too): the token thresholds
    // logged and the report's cash-out and unlock figures must come from the same ones.
    const char* resourcesEnv = std::getenv("PLATEFUL_RESOURCES");
    // A variable that is set but empty counts as unset and falls back to the built-in folder.
    const std::string resources = resourcesEnv && *resourcesEnv ? resourcesEnv : PLATEFUL_RESOURCES_DIR;
    const std::vector<double> cashOutCosts = sim::CashOutTokenCosts(resources);
    std::filesystem::create_directories(out);
    const auto start = std::chrono::steady_clock::now();
    // 0 means one job per profile, so they all run at once.
    if (jobs <= 0) jobs = static_cast<int>(profiles.size());

    // One child process per profile: the game's state is process-wide.
    std::map<pid_t, std::size_t> running;
    std::size_t next = 0;
    int failures = 0;
    // Fills the free slots, then waits for one child to end. With five profiles and two jobs, the
    // first two start together and the third starts when either is done.
    while (next < profiles.size() || !running.empty()) {
        while (next < profiles.size() && static_cast<int>(running.size()) < jobs) {
            // Text still buffered at the fork would be copied into the child and printed twice.
            std::fflush(stdout);
            const pid_t pid = fork();
            if (pid == 0) {
                // The child works on its own copy of memory, so its results reach the parent only
                // through files and the exit status.
                sim::SimOptions options;
                options.profile = profiles[next];
                options.days = days;
                options.outDir = out;
                options.serverBinary = server;
                options.frameSeconds = frame;
                // Each profile gets its own sequence: seed 1 gives 1, 2, 3 in command-line order,
                // so reordering the profiles changes their draws.
                options.seed = seed + static_cast<unsigned>(next);
                options.progress = progress;
                // With no readable cash-out table, the default thresholds of SimOptions stay.
                if (!cashOutCosts.empty()) options.tokenThresholds = cashOutCosts;
                const sim::SimResult r = sim::RunSimulation(options);
                if (!r.ok) {
                    std::fprintf(stderr, "plateful-sim: %s: %s\n", options.profile.name.c_str(), r.error.c_str());
                    // Leaves without the exit handlers and stream buffers inherited from the
                    // parent.
                    _exit(1);
                }
                const std::string line = TimingLine(options.profile, days, r);
                // The temporary stream is closed at the end of the statement, so the text is
                // written out before _exit, which would not flush it.
                std::ofstream(out + "/" + options.profile.name + "-timing.txt") << line << "\n";
                std::ofstream(out + "/" + options.profile.name + "-wall.txt") << fmt::format("{:.3f}\n", r.wallSeconds);
                std::printf("%s\n", line.c_str());
                // Needed because _exit does not flush stdout.
                std::fflush(stdout);
                _exit(0);
            }
            if (pid < 0) {
                std::fprintf(stderr, "plateful-sim: cannot start a process\n");
                return 1;
            }
            // Advances in the parent alone; the child was forked with the index of its own
            // profile.
            running[pid] = next++;
        }
        int status = 0;
        const pid_t done = wait(&status);
        if (done < 0) break;
        // A child killed by a signal counts as failed, just like one that returned an error.
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) ++failures;
        running.erase(done);
    }
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("plateful-sim: %zu profiles x %d days in %.1f s wall\n", profiles.size(), days, wall);
    // One failed run is enough to skip the report, though the CSV files of the other profiles stay
    // in the folder.
    if (failures) {
        std::fprintf(stderr, "plateful-sim: %d profile run(s) failed\n", failures);
        return 1;
    }
    if (noReport) return 0;

    input.outDir = out;
    input.days = days;
    input.resourcesDir = resources;
    for (const auto& p : profiles) {
        input.profiles.push_back(p.name);
        input.timing += ReadAll(out + "/" + p.name + "-timing.txt");
        double profileWall = 0;
        // A profile whose time cannot be read gets no entry, rather than one of 0 seconds.
        if (std::ifstream(out + "/" + p.name + "-wall.txt") >> profileWall) input.wallSeconds[p.name] = profileWall;
    }
    // The elapsed time of the whole batch, which is less than the sum of the profile times when
    // they ran side by side.
    input.timing += fmt::format("{} profiles x {} days in {:.1f} s wall\n", profiles.size(), days, wall);
    const sim::ReportResult report = sim::WriteReport(input);
    if (!report.ok) {
        std::fprintf(stderr, "plateful-sim: %s\n", report.error.c_str());
        return 1;
    }
    // Missing plots do not fail the program; the reason is printed and the report still counts.
    if (!report.plotted) std::printf("%s\n", report.plotNote.c_str());
    std::printf("\n%s\nreport: %s/report.md\n", sim::TargetsTable(report.targets).c_str(), out.c_str());
    return 0;
}
