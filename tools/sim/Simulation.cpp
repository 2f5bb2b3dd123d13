/*
 * Plays one player profile through its sessions, day after day, and records the progress as two
 * CSV files. RunSimulation starts a dev server and swaps in a fake wall clock; for each session it
 * sets both to the session's start, boots the game, steps the world frame by frame and shuts the
 * game down, while the data folder carries progress to the next session. Income reaches the rows
 * through a file-level ledger that the payout observer and the ad handlers add to. Ledger, clock,
 * observer and bot choices are process-wide, so a process can hold one run at a time.
 */
#include "Simulation.h"

#include "SimServer.h"

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/WallClock.h"
#include "engine/core/World.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/sdk/ads/AdNetwork.h"
#include "game/app/autoplay/AutoplayBot.h"
#include "game/app/boot/GameApp.h"
#include "game/config/BaseConfigManager.h"
#include "game/core/utils/PayoutScope.h"
#include "game/economy/CashDataManager.h"
#include "game/economy/ExpManager.h"
#include "game/economy/MoneyDataManager.h"
#include "game/economy/ProfitManager.h"
#include "game/persistence/LocalPrefsManager.h"
#include "game/registry/InstanceManager.h"
#include "game/ui/base/UIWindowBase.h"
#include "game/ui/manager/UICenterMasterManager.h"

#include <fmt/format.h>

#include <chrono>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <random>
#include <string_view>
#include <vector>

namespace sim {
namespace {

constexpr std::size_t kSourceCount = kSources.size();

// Expands the game's scaled number, where each unit is a factor of 1000: number 2.5 with units 2
// gives 2,500,000.
double Plain(const BigNumber& n) { return n.number * std::pow(1000.0, n.units); }

std::size_t SourceIndex(const char* name) {
    for (std::size_t i = 0; i < kSourceCount; ++i)
        if (std::strcmp(kSources[i], name) == 0) return i;
    // An unknown name lands in the last slot, so "other" has to stay the last entry of kSources.
    return kSourceCount - 1;  // "other"
}

// Reads 0 while no game is up, so a row or a payout scope can ask for the balance at any time.
double Coins() {
    if (!InstanceManager::HasInstance() || !InstanceManager::Instance().MoneyDataManager()) return 0;
    return Plain(InstanceManager::Instance().MoneyDataManager()->CurrentMoney());
}

double Tokens() {
    if (!InstanceManager::HasInstance() || !InstanceManager::Instance().CashDataManager()) return 0;
    return InstanceManager::Instance().CashDataManager()->CurrentOwnedCash();
}

// The window must also be active in the hierarchy; being registered as shown is not enough.
bool Shown(WindowID id) {
    if (!UICenterMasterManager::HasInstance()) return false;
    UIWindowBase* window = UICenterMasterManager::Instance().ShownWindow(id);
    return window && window->gameObject().activeInHierarchy();
}

// The running totals of income by source, fed by the game's payout scopes: the balances before
// and after each scope give what it paid (an inner scope's share is not counted twice).
struct Ledger {
    // These three arrays are indexed like kSources, which also sets the order of the CSV columns.
    std::array<double, kSourceCount> coins{};
    std::array<double, kSourceCount> tokens{};
    std::array<long long, kSourceCount> claims{};
    long long videos = 0;
    long long interstitials = 0;  // shown
    long long banners = 0;        // banner loads, each a new creative shown

    // A payout scope that has begun but not ended: the balances at its start, and what scopes
    // nested in it have already been credited with.
    struct Open {
        std::size_t source;
        double coins, tokens;
        double innerCoins = 0, innerTokens = 0;
    };
    // A stack with the innermost scope at the back, so scopes must end in the reverse order of
    // their start.
    std::vector<Open> open;
};
// Global because the observer is a plain function and the ad handlers capture nothing;
// RunSimulation clears it at the start of a run.
Ledger ledger;

// Credits a source with the rise in balance between begin and end, less what an inner scope was
// credited with. Example: the outer scope opens at 100 coins, an inner one pays 50 and closes at
// 150, then the outer pays 20 more. The inner source gets 50, and the outer gets 170 - 100 - 50 =
// 20.
void OnPayout(const char* source, bool begin) {
    if (begin) {
        std::size_t index = SourceIndex(source);
        // Milestones pay through the check-in's dialog: the milestone window beneath tells them apart.
        if (index == SourceIndex("checkin") && Shown(WindowID::MilestoneView)) index = SourceIndex("milestone");
        // The source is settled here, at the start, because it depends on which window is showing
        // at this moment.
        ledger.open.push_back({index, Coins(), Tokens()});
        return;
    }
    // An end with no recorded begin has no starting balance to compare with, so it is ignored.
    if (ledger.open.empty()) return;
    Ledger::Open scope = ledger.open.back();
    ledger.open.pop_back();
    // A balance that fell during the scope counts as no income; the running totals never go down.
    const double coins = std::max(0.0, Coins() - scope.coins - scope.innerCoins);
    const double tokens = std::max(0.0, Tokens() - scope.tokens - scope.innerTokens);
    ledger.coins[scope.source] += coins;
    ledger.tokens[scope.source] += tokens;
    if (!ledger.open.empty()) {
        ledger.open.back().innerCoins += coins;
        ledger.open.back().innerTokens += tokens;
    }
    // Dish and trash income adds to the coin and token totals but not to the claim counts, so
    // their claims columns stay at 0.
    const std::string_view name = kSources[scope.source];
    if (name != "dish" && name != "trash") ++ledger.claims[scope.source];
}

// Everything process-wide back to start-up values, as a new launch of the app finds it; the data
// folder is left alone.
void ResetProcess() { GameApp::ResetProcess(); }

// Expects milliseconds already shifted to local time and applies no offset itself. The fraction of
// a second is dropped.
std::string LocalText(std::int64_t localMs) {
    const engine::CivilDateTime c = engine::CivilFromSeconds(localMs / 1000);
    return fmt::format("{:04}-{:02}-{:02} {:02}:{:02}:{:02}", c.year, c.month, c.day, c.hour, c.minute, c.second);
}

struct Unlocks {
    std::vector<std::pair<std::string, int>> levels;  // feature, player level
};

// Reads the loaded config, so it is called after a successful boot and not before.
Unlocks ReadUnlocks() {
    BaseConfigManager& c = BaseConfigManager::Instance();
    return {{{"speed-up", c.SpeedUpBtnUnlockLevel()},
             {"challenges", c.TaskBtnUnlockLevel()},
             {"balloons", c.BallonUnlockLevel()},
             {"shop", c.ShopBtnUnlockLevel()},
             {"lucky wheel", c.LuckWheelBtnUnlockLevel()},
             {"invest", c.InvestUnlockLevel()}}};
}

}  // namespace

SimResult RunSimulation(const SimOptions& options) {
    SimResult result;
    const auto wallStart = std::chrono::steady_clock::now();
    const Profile& profile = options.profile;
    std::error_code ec;
    std::filesystem::create_directories(options.outDir, ec);
    const std::string dataDir = options.outDir + "/" + profile.name + "-data";
    // Progress from an earlier run is wiped, so the profile begins as a new player. Within the run
    // the folder is kept, since the sessions build on it.
    std::filesystem::remove_all(dataDir, ec);
    std::filesystem::create_directories(dataDir, ec);
    // The data folder lies inside the output folder, so failing to make either one ends up here.
    if (ec) {
        result.error = "cannot make the data folder " + dataDir + ": " + ec.message();
        return result;
    }
    result.csvPath = options.outDir + "/" + profile.name + ".csv";
    result.eventsPath = options.outDir + "/" + profile.name + "-events.csv";
    std::ofstream csv(result.csvPath), events(result.eventsPath);
    if (!csv || !events) {
        result.error = "cannot write " + result.csvPath;
        return result;
    }

    SimServer server(options.serverBinary);
    if (!server.running()) {
        result.error = server.error();
        return result;
    }

    engine::Log::SetConsoleEnabled(false);
    auto clock = std::make_shared<engine::FakeWallClock>(options.startUtcMs, options.utcOffsetSeconds);
    engine::WallClock::Set(clock);
    ledger = Ledger{};
    PayoutScope::SetObserver(&OnPayout);

    // Whatever way the run ends, the process is left as it was found: no game, no observer, no
    // choices that point into this frame, the system clock.
    bool booted = false;
    struct Restore {
        bool& booted;
        // Declared after the server, so it runs before the server's destructor and the game shuts
        // down while its server is still there.
        ~Restore() {
            if (booted) {
                GameApp::Shutdown();
                ResetProcess();
            }
            PayoutScope::SetObserver(nullptr);
            AutoplayBot::SetChoices({});
            engine::WallClock::UseSystem();
        }
    } restore{booted};
    std::mt19937 random(options.seed);
    AutoplayBot::Choices choices;
    choices.claims = profile.claims;
    choices.spins = profile.spins;
    choices.invests = profile.invests;
    // A player who never watches leaves watchVideo unset. Otherwise each offer is one draw from
    // [0, 1): a chance of 0.3 accepts about three in ten, 0 none and 1 all. The generator is
    // captured by reference, so the draws form one sequence across the sessions and the same seed
    // repeats it.
    if (profile.videos != VideoHabit::Never) {
        const double chance = profile.videoChance;
        choices.watchVideo = [chance, &random] { return std::uniform_real_distribution<double>(0, 1)(random) < chance; };
    }
    AutoplayBot::SetChoices(choices);

    // The columns must keep the order in which writeRow prints its values.
    csv << "day,calendar,session,event,play_seconds,coins,profit_per_sec,highest_dish,player_level,tokens,videos,"
           "interstitials,banners,merges,features_unlocked";
    for (const char* s : kSources) csv << ",claims_" << s;
    for (const char* s : kSources) csv << ",coins_" << s;
    for (const char* s : kSources) csv << ",tokens_" << s;
    csv << "\n";
    events << "kind,value,day,play_seconds\n";

    // The zero point of the day column: 36 hours after it, day() gives 1.5.
    const std::int64_t startLocalMs = options.startUtcMs + std::int64_t{options.utcOffsetSeconds} * 1000;
    // Seconds of play summed over all sessions, unlike the calendar, which also jumps over the
    // breaks.
    double play = 0;
    int lastDish = 0, lastLevel = 0;
    std::vector<bool> unlockedSeen;
    Unlocks unlocks;
    double lastTokens = 0;
    const std::vector<double> thresholds = options.tokenThresholds;
    std::size_t thresholdAt = 0;

    auto day = [&] { return static_cast<double>(clock->LocalMillis() - startLocalMs) / 86400000.0; };
    auto writeRow = [&](int session, const char* event) {
        // Before the managers are ready, profit is written as 0 and the level comes from the saved
        // preferences.
        const bool ready = InstanceManager::HasInstance() && InstanceManager::Instance().isInitDone();
        const double profit = ready ? Plain(InstanceManager::Instance().ProfitManager()->TotalProfit()) : 0;
        const int level = ready ? InstanceManager::Instance().ExpManager()->CurrentUserLevel() : LocalPrefsManager::Instance().UserLevel();
        int features = 0;
        // Counts the features whose unlock level has been reached: with unlocks at 3, 5 and 8,
        // level 6 gives 2.
        for (const auto& [name, at] : unlocks.levels) features += level >= at ? 1 : 0;
        csv << fmt::format("{:.6f},{},{},{},{:.1f},{:.6g},{:.6g},{},{},{:.0f},{},{},{},{},{}", day(), LocalText(clock->LocalMillis()),
                           session, event, play, Coins(), profit, LocalPrefsManager::Instance().MaxFoodLevel(), level, Tokens(),
                           ledger.videos, ledger.interstitials, ledger.banners, LocalPrefsManager::Instance().TotalMergeTimes(),
                           features);
        for (long long c : ledger.claims) csv << ',' << c;
        for (double c : ledger.coins) csv << ',' << fmt::format("{:.6g}", c);
        for (double t : ledger.tokens) csv << ',' << fmt::format("{:.0f}", t);
        csv << '\n';
        ++result.rows;
    };
    bool merged = false;
    // Compares the game's state with the highest values seen so far and logs what is new. Those
    // values live outside the sessions, so a later boot does not log old progress again.
    auto watchEvents = [&] {
        if (!merged && LocalPrefsManager::Instance().TotalMergeTimes() > 0) {
            merged = true;
            events << fmt::format("first_merge,1,{:.6f},{:.1f}\n", day(), play);
        }
        // Kept for the progress line, which is printed after the session's game has been shut
        // down.
        lastTokens = Tokens();
        const int dish = LocalPrefsManager::Instance().MaxFoodLevel();
        // Several levels gained between two looks each get their own line with the same time:
        // going from 3 to 5 logs 4 and 5.
        for (int l = lastDish + 1; l <= dish; ++l) events << fmt::format("dish,{},{:.6f},{:.1f}\n", l, day(), play);
        lastDish = std::max(lastDish, dish);
        if (!InstanceManager::HasInstance() || !InstanceManager::Instance().isInitDone()) return;
        const int level = InstanceManager::Instance().ExpManager()->CurrentUserLevel();
        for (int l = lastLevel + 1; l <= level; ++l) {
            events << fmt::format("level,{},{:.6f},{:.1f}\n", l, day(), play);
            for (const auto& [name, at] : unlocks.levels)
                if (at == l) events << fmt::format("unlock,{}@{},{:.6f},{:.1f}\n", name, at, day(), play);
        }
        lastLevel = std::max(lastLevel, level);
        // The index only moves forward, so a balance that drops after a cash-out and climbs again
        // logs nothing twice. Thresholds are taken in list order, each waiting for the one before:
        // a jump to 6000 with 1500, 5000 and 10000 logs the first two.
        while (thresholdAt < thresholds.size() && Tokens() >= thresholds[thresholdAt]) {
            events << fmt::format("tokens,{:.0f},{:.6f},{:.1f}\n", thresholds[thresholdAt], day(), play);
            ++thresholdAt;
        }
    };

    int sessionNumber = 0;
    for (int d = 0; d < options.days; ++d) {
        for (const Session& session : profile.sessions) {
            ++sessionNumber;
            // Day index 2 with start minute 480 gives (2880 + 480) * 60000 ms, 56 hours after the
            // start. The 64-bit day matters, as a month in milliseconds no longer fits in 32 bits.
            const std::int64_t at = options.startUtcMs + (std::int64_t{d} * 1440 + session.startMinute) * 60000;
            // Both clocks are set before the boot, so the game starts up at the session's calendar
            // time.
            clock->SetUtcMillis(at);
            if (!server.SetClock(at)) {
                result.error = "the dev server did not take the clock";
                return result;
            }
            GameAppOptions app;
            app.dataDir = dataDir;
            app.server = server.authority();
            app.autoplay = true;
            // Set before Boot, so that a boot that fails halfway is also shut down by Restore.
            booted = true;
            if (!GameApp::Boot(app)) {
                result.error = "the game did not boot (see " + dataDir + ")";
                return result;
            }
            // Read once, after the first boot and before the first row, which already counts
            // unlocked features.
            if (unlocks.levels.empty()) unlocks = ReadUnlocks();
            auto& adEvents = engine::AdNetwork::Current().events();
            // Counts rewards received, so a video that brings no reward is left out.
            engine::AdConnection videos = adEvents.rewarded.receivedReward.Connect(
                [](const std::string&, const engine::AdReward&, const engine::AdInfo&) { ++ledger.videos; });
            // What the same play brings whoever runs the game, beside what it pays out.
            engine::AdConnection interstitials = adEvents.interstitial.displayed.Connect(
                [](const std::string&, const engine::AdInfo&) { ++ledger.interstitials; });
            engine::AdConnection banners =
                adEvents.banner.loaded.Connect([](const std::string&, const engine::AdInfo&) { ++ledger.banners; });
            writeRow(sessionNumber, "start");
            const double length = session.minutes * 60.0;
            double played = 0, nextMinute = 60, nextLook = 1;
            // The tolerance keeps rounding in the summed frame times from adding one more, nearly
            // empty frame.
            while (played < length - 1e-9) {
                // The last frame is cut to what remains, so a session lasts its full length and no
                // longer.
                const double dt = std::min(options.frameSeconds, length - played);
                // The clock moves before the step, so the frame's code sees the time at the
                // frame's end.
                clock->AdvanceSeconds(dt);
                engine::World::Current().Step(dt);
                played += dt;
                play += dt;
                ++result.frames;
                // Looking about once per game second keeps the checks out of most frames; event
                // times are exact to about a second.
                if (played >= nextLook) {
                    watchEvents();
                    nextLook += 1;
                }
                // Adding up 1/60 s may end just below 60, hence the tolerance. A 10-minute session
                // writes its start row and ten minute rows.
                if (played >= nextMinute - 1e-9) {
                    writeRow(sessionNumber, "minute");
                    // The server's clock stands still between these calls, so it trails the game
                    // by up to about a minute.
                    server.SetClock(clock->UtcMillis());
                    nextMinute += 60;
                }
            }
            // Catches what happened after the last look, while the game is still up to be asked.
            watchEvents();
            videos.Disconnect();
            interstitials.Disconnect();
            banners.Disconnect();
            // The same teardown as in Restore; clearing booted afterwards keeps it from being done
            // a second time.
            GameApp::Shutdown();
            ResetProcess();
            booted = false;
            ++result.sessions;
        }
        // Finished days reach the disk even if a later one ends the process.
        csv.flush();
        events.flush();
        if (options.progress) {
            const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
            std::fprintf(stderr, "%s: day %d done, dish %d, player level %d, %.0f tokens, %.1f s wall\n", profile.name.c_str(),
                         d + 1, lastDish, lastLevel, lastTokens, wall);
        }
    }
    result.playSeconds = play;
    result.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    // Reached only when the sessions have all been played; the early returns leave ok false and
    // say why in error.
    result.ok = true;
    return result;
}

}  // namespace sim
