// plateful-durability: plays the game with the bot, headless and fast, kills it with SIGKILL at
// random moments, restarts it on the same data folder each time, and checks the save after every
// kill (see SaveCheck). Prints a short report; exits non-zero on any violation.
#include "SaveCheck.h"

#include "engine/core/Log.h"
#include "game/app/boot/ProductIdentity.h"

#include <CLI/CLI.hpp>
#include <fmt/format.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

pid_t StartGame(const std::string& game, const std::string& dataDir, double speed) {
    const std::string speedText = fmt::format("{}", speed);
    const pid_t pid = fork();
    if (pid != 0) return pid;
    // The child: quiet, on a server address nothing answers, so that only the game's own work runs.
    const int devNull = open("/dev/null", O_WRONLY);
    if (devNull >= 0) {
        dup2(devNull, STDOUT_FILENO);
        dup2(devNull, STDERR_FILENO);
    }
    execl(game.c_str(), game.c_str(), "--headless", "--autoplay", "--speed", speedText.c_str(), "--data-dir",
          dataDir.c_str(), "--server", "127.0.0.1:1", static_cast<char*>(nullptr));
    _exit(127);
}

}  // namespace

int main(int argc, char** argv) {
    ApplyProductIdentity();  // the game's names, as the game takes them first thing
    CLI::App cli{"Kills the auto-playing game at random moments and checks its save after each kill"};
    std::string game = PLATEFUL_GAME_BINARY;
    std::string dataDir;
    int rounds = 50;
    double speed = 100, minSeconds = 0.05, maxSeconds = 2.0;
    unsigned seed = std::random_device{}();
    cli.add_option("--game", game, "the plateful binary");
    cli.add_option("--data-dir", dataDir, "data folder to play in (default: a new temporary one, removed after)");
    cli.add_option("--rounds", rounds, "kills")->check(CLI::PositiveNumber);
    cli.add_option("--speed", speed, "game-clock scale of the played game")->check(CLI::PositiveNumber);
    cli.add_option("--min-seconds", minSeconds, "shortest wall time before a kill");
    cli.add_option("--max-seconds", maxSeconds, "longest wall time before a kill");
    cli.add_option("--seed", seed, "seed of the kill moments");
    CLI11_PARSE(cli, argc, argv);

    engine::Log::SetConsoleEnabled(false);
    const bool ownDir = dataDir.empty();
    if (ownDir) {
        std::string pattern = (std::filesystem::temp_directory_path() / "plateful-durability-XXXXXX").string();
        if (!mkdtemp(pattern.data())) {
            std::fprintf(stderr, "cannot make a temporary folder\n");
            return 2;
        }
        dataDir = pattern;
    }
    std::printf("durability: %d kills of %s at --speed %g, seed %u, data in %s\n", rounds, game.c_str(), speed, seed,
                dataDir.c_str());

    std::mt19937 random(seed);
    std::uniform_real_distribution<double> wait(minSeconds, std::max(minSeconds, maxSeconds));
    std::vector<std::string> violations;
    SaveSnapshot last;
    bool haveLast = false;
    int kills = 0;
    const auto start = Clock::now();
    for (int round = 1; round <= rounds; ++round) {
        const double seconds = wait(random);
        const pid_t pid = StartGame(game, dataDir, speed);
        if (pid < 0) {
            violations.push_back("cannot start the game");
            break;
        }
        std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
        kill(pid, SIGKILL);
        int status = 0;
        waitpid(pid, &status, 0);
        std::vector<std::string> found;
        if (WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) {
            ++kills;
        } else {
            found.push_back(WIFEXITED(status) ? fmt::format("the game ended by itself with status {}", WEXITSTATUS(status))
                                              : fmt::format("the game died of signal {}", WTERMSIG(status)));
        }
        const SaveSnapshot now = SaveCheck::Check(dataDir, haveLast ? &last : nullptr, found);
        for (const auto& v : found) violations.push_back(fmt::format("round {} (killed after {:.2f} s): {}", round, seconds, v));
        last = now;
        haveLast = true;
    }
    const double wall = std::chrono::duration<double>(Clock::now() - start).count();

    std::printf("  kills: %d of %d rounds in %.1f s\n", kills, rounds, wall);
    std::printf("  at the end: highest dish level %d, player level %d, %lld purchases, %d merges, %zu dishes, %.0f coins\n",
                last.maxFoodLevel, last.userLevel, last.purchases, last.totalMerges, last.dishes, last.coins);
    if (last.purchases == 0) violations.push_back("the game made no purchase in all the rounds: nothing was put to the test");
    for (const auto& v : violations) std::printf("  VIOLATION %s\n", v.c_str());
    std::printf("durability: %s\n", violations.empty() ? "passed" : "FAILED");
    if (ownDir && violations.empty()) {
        std::error_code ec;
        std::filesystem::remove_all(dataDir, ec);
    }
    return violations.empty() ? 0 : 1;
}
