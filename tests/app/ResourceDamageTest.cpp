// Every shipped resource missing or damaged, one at a time, under the real game program: it
// never crashes or hangs. What the game cannot play without stops it before the save is opened,
// with one line naming the file; everything else is logged and the game plays on.
#include "TempDir.h"

#include "engine/core/Application.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <future>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;
using testing_support::TempDir;

enum class Damage { Missing, Empty, Half, Garbage };
constexpr Damage kEveryDamage[] = {Damage::Missing, Damage::Empty, Damage::Half, Damage::Garbage};

const char* DamageName(Damage damage) {
    switch (damage) {
        case Damage::Missing: return "missing";
        case Damage::Empty: return "empty";
        case Damage::Half: return "truncated to half";
        case Damage::Garbage: return "garbage";
    }
    return "?";
}

std::string FileText(const fs::path& path);

// The templates a shipped template is built from, at any depth ("SubItems/QuickBuyBtn.json").
void PartsOf(const std::string& file, std::set<std::string>& parts) {
    const auto json = nlohmann::json::parse(FileText(fs::path(engine::Application::resourcesPath()) / file), nullptr, false);
    std::vector<const nlohmann::json*> nodes = {&json};
    while (!nodes.empty()) {
        const nlohmann::json* node = nodes.back();
        nodes.pop_back();
        if (node->is_object() && node->contains("template") && (*node)["template"].is_string()) {
            const std::string part = (*node)["template"].get<std::string>() + ".json";
            if (parts.insert(part).second) PartsOf(part, parts);
        }
        if (node->is_structured())
            for (const nlohmann::json& child : *node) nodes.push_back(&child);
    }
}

// What the game cannot play without: the rule tables, the board layout, the save's key and the
// network settings, the dish atlas, and the loading window, the main window and the plate with
// every part they are built from (the main view's buttons, the plate's pieces). Everything else
// is optional.
bool IsRequired(const std::string& file) {
    static const std::set<std::string> required = [] {
        std::set<std::string> files = {"Config/PlatesPosConfig.json", "Settings/PrefsCrypto.json", "Settings/NetworkConfig.json",
                                       "Atlas/Game.json"};
        for (const char* root : {"Windows/LoadingView.json", "Windows/MainView.json", "SubItems/Plate.json"}) {
            files.insert(root);
            PartsOf(root, files);
        }
        return files;
    }();
    return file.rfind("CSVChart/", 0) == 0 || required.count(file) > 0;
}

std::vector<std::string> ShippedFiles() {
    const fs::path root = engine::Application::resourcesPath();
    std::vector<std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(root))
        if (entry.is_regular_file()) files.push_back(fs::relative(entry.path(), root).string());
    std::sort(files.begin(), files.end());
    return files;
}

std::string FileText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// A resources folder of links to the shipped files, but for `file`, which is a damaged copy.
void MakeResources(const fs::path& into, const std::string& file, Damage damage) {
    const fs::path root = engine::Application::resourcesPath();
    for (const std::string& shipped : ShippedFiles()) {
        fs::create_directories((into / shipped).parent_path());
        if (shipped != file) fs::create_symlink(root / shipped, into / shipped);
    }
    if (damage == Damage::Missing) return;
    const std::string text = FileText(root / file);
    std::string damaged;
    if (damage == Damage::Half) damaged = text.substr(0, text.size() / 2);
    if (damage == Damage::Garbage) {
        // Bytes of every value, the same on every run.
        std::uint32_t state = 0x9e3779b9u ^ static_cast<std::uint32_t>(text.size());
        damaged.resize(std::max<std::size_t>(text.size(), 64));
        for (char& c : damaged) {
            state = state * 1664525u + 1013904223u;
            c = static_cast<char>(state >> 24);
        }
    }
    std::ofstream(into / file, std::ios::binary) << damaged;
}

struct GameRun {
    bool exited = false;
    int status = -1;  // exit status, or the signal when it did not exit
    bool hung = false;
    std::string err;
    std::string out;  // the summary
};

// The game headless under the bot for a short while, with the process's own limit on time.
GameRun RunOn(const fs::path& dir) {
    const std::string game = PLATEFUL_BINARY_DIR "/plateful";
    std::vector<std::string> args = {game, "--headless", "--autoplay", "--summary", "--seconds", "30", "--speed", "60",
                                     "--server", "127.0.0.1:9", "--resources", (dir / "resources").string(),
                                     "--data-dir", (dir / "data").string()};
    std::vector<std::string> env = {"SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy"};
    for (char** e = environ; *e; ++e)
        if (std::string(*e).rfind("DISPLAY=", 0) != 0 && std::string(*e).rfind("WAYLAND_DISPLAY=", 0) != 0) env.push_back(*e);
    std::vector<char*> argv, envp;
    for (auto& a : args) argv.push_back(a.data());
    for (auto& e : env) envp.push_back(e.data());
    argv.push_back(nullptr);
    envp.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    const std::string errFile = (dir / "err").string();
    const std::string outFile = (dir / "out").string();
    posix_spawn_file_actions_addopen(&actions, 1, outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid = -1;
    GameRun run;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return run;

    // Thirty seconds of play at sixty times take half a second; a minute is a hang.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    int raw = 0;
    while (waitpid(pid, &raw, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            run.hung = true;
            kill(pid, SIGKILL);
            waitpid(pid, &raw, 0);
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    run.exited = WIFEXITED(raw);
    run.status = run.exited ? WEXITSTATUS(raw) : (WIFSIGNALED(raw) ? WTERMSIG(raw) : -1);
    run.err = FileText(errFile);
    run.out = FileText(outFile);
    return run;
}

struct DamageCase {
    std::string file;
    Damage damage;
};

// What went wrong with one case, or "" when the game did as it should.
std::string Fault(const DamageCase& c) {
    TempDir dir;
    MakeResources(fs::path(dir.path()) / "resources", c.file, c.damage);
    const GameRun run = RunOn(dir.path());
    const std::string name = c.file + " " + DamageName(c.damage) + ": ";
    if (run.hung) return name + "hung";
    if (!run.exited) return name + "killed by signal " + std::to_string(run.status);
    for (const char* report : {"AddressSanitizer", "LeakSanitizer", "runtime error:"})
        if (run.err.find(report) != std::string::npos) return name + "sanitizer report: " + report;

    const std::string stop = "plateful: cannot start: " + (fs::path(dir.path()) / "resources" / c.file).string();
    const std::size_t said = run.err.find("plateful: cannot start: ");
    if (run.status == 0) {
        if (said != std::string::npos) return name + "said it cannot start, then exited 0";
        // A damaged copy of a required file may still read whole (half a table cut at a line end).
        if (IsRequired(c.file) && (c.damage == Damage::Missing || c.damage == Damage::Empty))
            return name + "played on without a file it cannot play without";
        // Playing on: the bot bought and merged dishes as on a whole install.
        for (const char* count : {"purchases", "merges"}) {
            std::smatch played;
            if (!std::regex_search(run.out, played, std::regex("\"" + std::string(count) + "\":([0-9]+)")) || played[1] == "0")
                return name + "exited 0, but no " + count + " were made: " + run.out.substr(0, 200);
        }
        // Said in the log, but not at every use: a word of the file's name on a few lines at most.
        const std::regex word("(^|[^A-Za-z0-9_])" + fs::path(c.file).stem().string() + "([^A-Za-z0-9_]|$)");
        std::istringstream log(FileText(fs::path(dir.path()) / "data" / "plateful.log"));
        int lines = 0;
        for (std::string line; std::getline(log, line);) lines += std::regex_search(line, word) ? 1 : 0;
        constexpr int kMostLines = 3;
        if (lines > kMostLines) return name + "named on " + std::to_string(lines) + " lines of the log";
        return "";
    }
    if (!IsRequired(c.file)) return name + "stopped (status " + std::to_string(run.status) + ") over a file it can do without";
    if (run.status != 1) return name + "exited " + std::to_string(run.status);
    if (said == std::string::npos || run.err.compare(said, stop.size(), stop) != 0)
        return name + "the stop does not name the file: " + run.err.substr(said == std::string::npos ? 0 : said, 300);
    if (run.err.find("plateful: ", said + 1) != std::string::npos) return name + "more than one line for the stop";
    if (fs::exists(fs::path(dir.path()) / "data" / "prefs.db")) return name + "the save was opened before the stop";
    return "";
}

// A few games at a time: each spends most of its half second waiting for its frames.
std::vector<std::string> FaultsOf(const std::vector<DamageCase>& cases) {
    constexpr std::size_t kAtOnce = 4;
    std::vector<std::string> faults;
    for (std::size_t start = 0; start < cases.size(); start += kAtOnce) {
        std::vector<std::future<std::string>> running;
        for (std::size_t i = start; i < std::min(cases.size(), start + kAtOnce); ++i)
            running.push_back(std::async(std::launch::async, Fault, cases[i]));
        for (auto& r : running)
            if (std::string fault = r.get(); !fault.empty()) faults.push_back(fault);
    }
    return faults;
}

std::string Joined(const std::vector<std::string>& lines) {
    std::string out;
    for (const std::string& line : lines) out += line + "\n";
    return out;
}

class ResourceDamageTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(fs::exists(PLATEFUL_BINARY_DIR "/plateful")) << "build the plateful target";
        files = ShippedFiles();
        ASSERT_GT(files.size(), 50u) << engine::Application::resourcesPath();
    }
    std::vector<std::string> files;
};

// Every file missing, and each damaged one way (the ways taken in turn across the files).
TEST_F(ResourceDamageTest, NoFileMissingOrDamagedCrashesTheGame) {
    std::vector<DamageCase> cases;
    for (std::size_t i = 0; i < files.size(); ++i) {
        cases.push_back({files[i], Damage::Missing});
        cases.push_back({files[i], kEveryDamage[1 + i % 3]});
    }
    const std::vector<std::string> faults = FaultsOf(cases);
    EXPECT_TRUE(faults.empty()) << faults.size() << " of " << cases.size() << " cases:\n" << Joined(faults);
}

// Every file in every way: four times the runs, for `make test-deep`.
TEST_F(ResourceDamageTest, DeepNoFileInAnyDamageCrashesTheGame) {
    if (!std::getenv("PLATEFUL_DEEP_TESTS")) GTEST_SKIP() << "a long run: make test-deep sets PLATEFUL_DEEP_TESTS";
    std::vector<DamageCase> cases;
    for (const std::string& file : files)
        for (Damage damage : kEveryDamage) cases.push_back({file, damage});
    const std::vector<std::string> faults = FaultsOf(cases);
    EXPECT_TRUE(faults.empty()) << faults.size() << " of " << cases.size() << " cases:\n" << Joined(faults);
}

// The stop as the player meets it: the file whose absence used to crash the game, a value of
// it that does not convert, and a part of the main view.
TEST_F(ResourceDamageTest, AStopSaysInOneLineWhichFileAndWhatIsWrongWithIt) {
    const std::string config = FileText(fs::path(engine::Application::resourcesPath()) / "CSVChart/BaseConfig.csv");
    const std::string soon = std::regex_replace(config, std::regex("speed_up_time_once,300"), "speed_up_time_once,soon");
    ASSERT_NE(soon, config);
    struct Stop {
        const char* file;
        std::string text;  // empty: missing
        std::string says;
    };
    const std::vector<Stop> stops = {
        {"CSVChart/BaseConfig.csv", "", " is missing"},
        {"CSVChart/BaseConfig.csv", soon, ": line 19, column \"config_value\": "},
        {"SubItems/QuickBuyBtn.json", "", " is missing (Windows/MainView is built from it)"},
    };
    for (const Stop& stop : stops) {
        SCOPED_TRACE(std::string(stop.file) + stop.says);
        TempDir dir;
        const fs::path resources = fs::path(dir.path()) / "resources";
        MakeResources(resources, stop.file, Damage::Missing);
        if (!stop.text.empty()) std::ofstream(resources / stop.file, std::ios::binary) << stop.text;
        const GameRun run = RunOn(dir.path());
        ASSERT_TRUE(run.exited) << "signal " << run.status;
        EXPECT_EQ(run.status, 1);
        const std::string line = "cannot start: " + (resources / stop.file).string() + stop.says;
        EXPECT_NE(run.err.find("plateful: " + line), std::string::npos) << run.err;
        EXPECT_EQ(run.err.find("Awake failed"), std::string::npos) << "stopped before the world started: " << run.err;
        EXPECT_FALSE(fs::exists(fs::path(dir.path()) / "data" / "prefs.db")) << "nor was the save opened";
        EXPECT_NE(FileText(fs::path(dir.path()) / "data" / "plateful.log").find(line), std::string::npos) << "the log keeps it";
    }
}

}  // namespace
