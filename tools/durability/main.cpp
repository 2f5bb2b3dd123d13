// plateful-durability: plays the game with the bot, headless and fast, kills it with SIGKILL at
// random moments, restarts it on the same data folder each time, and checks the save after every
// kill (see SaveCheck). With --damage it also damages the store between kills (its pages, its
// journal, one of its values) and checks that salvage or a backup brings back a save no older
// than the newest backup. Prints a short report;
// exits non-zero on any violation.
#include "SaveCheck.h"

#include "engine/core/Log.h"
#include "engine/platform/StoreBackups.h"
#include "game/app/boot/ProductIdentity.h"
#include "game/persistence/CustomPlayerPrefes.h"
#include "game/persistence/LocalPrefsTable.h"

#include <sqlite3.h>

#include <CLI/CLI.hpp>
#include <fmt/format.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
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

// Damage done to the store between two kills, taking turns.
enum class Damage { FlippedByte, RemovedJournal, ChangedValue };

constexpr char kBase64[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Changes one character inside one saved value of the game (a row of LocalPrefsTable), as a bit
// that rots on the disk would: the file stays sound, the value no longer decrypts or parses.
std::string ChangeOneValue(const std::string& dataDir, std::mt19937& random) {
    sqlite3* db = nullptr;
    if (sqlite3_open((dataDir + "/prefs.db").c_str(), &db) != SQLITE_OK) {
        sqlite3_close(db);
        return "cannot open the store";
    }
    std::vector<std::pair<std::string, std::string>> rows;  // (name, stored key)
    for (const local_prefs::Descriptor& row : local_prefs::kTable)
        if (!row.type.empty()) rows.emplace_back(std::string(row.key), CustomPlayerPrefes::MD5TheKey(std::string(row.key)));
    std::shuffle(rows.begin(), rows.end(), random);
    std::string done = "no value to change";
    for (const auto& [name, key] : rows) {
        sqlite3_stmt* st = nullptr;
        std::string value;
        if (sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE key = ?1", -1, &st, nullptr) == SQLITE_OK) {
            sqlite3_bind_text(st, 1, key.c_str(), -1, SQLITE_TRANSIENT);
            if (sqlite3_step(st) == SQLITE_ROW) value = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        }
        sqlite3_finalize(st);
        if (value.size() < 4) continue;
        // Not the padding at the end: a character there may carry no bits at all.
        const auto at = std::uniform_int_distribution<std::size_t>(0, value.size() - 4)(random);
        char replacement = value[at];
        while (replacement == value[at]) replacement = kBase64[std::uniform_int_distribution<int>(0, 63)(random)];
        value[at] = replacement;
        if (sqlite3_prepare_v2(db, "UPDATE prefs SET value = ?2 WHERE key = ?1", -1, &st, nullptr) == SQLITE_OK) {
            sqlite3_bind_text(st, 1, key.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(st, 2, value.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_step(st);
        }
        sqlite3_finalize(st);
        done = fmt::format("changed character {} of \"{}\"", at, name);
        break;
    }
    sqlite3_close(db);
    return done;
}

// Flips one byte of a b-tree page header (type, cell count, content start...) in the main file
// past its first page, or removes the journal. Returns what was done. A flip inside a value's
// own bytes is not here: SQLite keeps no checksum of page contents, so nothing can notice it.
std::string DamageStore(const std::string& dataDir, Damage damage, std::mt19937& random) {
    const std::string store = dataDir + "/prefs.db";
    std::error_code ec;
    if (damage == Damage::RemovedJournal)
        return std::filesystem::remove(store + "-wal", ec) ? "removed the journal" : "no journal to remove";
    if (damage == Damage::ChangedValue) return ChangeOneValue(dataDir, random);
    const auto size = std::filesystem::file_size(store, ec);
    if (ec || size <= 4096) return "no page to damage";
    const auto page = std::uniform_int_distribution<std::uintmax_t>(1, size / 4096 - 1)(random);
    const auto offset = page * 4096 + std::uniform_int_distribution<std::uintmax_t>(0, 7)(random);
    std::fstream file(store, std::ios::in | std::ios::out | std::ios::binary);
    file.seekg(static_cast<std::streamoff>(offset));
    char byte = 0;
    file.get(byte);
    file.seekp(static_cast<std::streamoff>(offset));
    file.put(static_cast<char>(byte ^ 0xff));
    return fmt::format("flipped the byte at {}", offset);
}

// The save in the newest backup, read the way the game reads it; false when there is none.
bool NewestBackup(const std::string& dataDir, SaveSnapshot& out) {
    const auto backups = engine::StoreBackups::List(engine::StoreBackups::Folder(dataDir), "prefs.db");
    if (backups.empty()) return false;
    const std::string probe = dataDir + "/backup-probe";
    std::error_code ec;
    std::filesystem::remove_all(probe, ec);
    std::filesystem::create_directories(probe, ec);
    std::filesystem::copy_file(backups[0].path, probe + "/prefs.db", ec);
    std::vector<std::string> ignored;
    out = SaveCheck::Check(probe, nullptr, ignored);
    std::filesystem::remove_all(probe, ec);
    return !ec;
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
    bool damage = false;
    bool verbose = false;
    cli.add_flag("--verbose", verbose, "say what damage each round did");
    cli.add_flag("--damage", damage,
                 "between kills, damage the store (a flipped byte, a removed journal, one character changed inside "
                 "a saved value, taking turns) and check that what comes back is no older than the newest backup");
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
    int damaged = 0;
    SaveSnapshot floor;  // the newest backup's save when the store was last damaged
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
        // Every other round, once there is a backup to fall back on, the store is damaged before
        // it is checked: the save may then go back, but never behind the newest backup.
        const bool damageNow = damage && round % 2 == 0 && NewestBackup(dataDir, floor);
        const Damage kind = static_cast<Damage>(damaged % 3);
        if (damageNow) {
            const std::string what = DamageStore(dataDir, kind, random);
            ++damaged;
            if (verbose) std::printf("  round %d: %s\n", round, what.c_str());
        }
        // A damaged store may mix rows of different moments; from then on the gap it left must hold.
        const SaveSnapshot now =
            SaveCheck::Check(dataDir, haveLast && !damageNow ? &last : nullptr, found, damageNow, haveLast ? last.DishGap() : 0);
        if (damageNow) SaveCheck::CheckNotBack(now, floor, found);
        // A value that no longer reads brings a backup back whole: the board, its counters and
        // the coins still agree as they did then.
        if (damageNow && kind == Damage::ChangedValue && now.DishGap() != floor.DishGap() &&
            (!haveLast || now.DishGap() != last.DishGap()))
            found.push_back(fmt::format("after a changed value the board and its counters disagree (a gap of {}, {} in "
                                        "the newest backup)",
                                        now.DishGap(), floor.DishGap()));
        for (const auto& v : found) violations.push_back(fmt::format("round {} (killed after {:.2f} s): {}", round, seconds, v));
        last = now;
        haveLast = true;
    }
    const double wall = std::chrono::duration<double>(Clock::now() - start).count();

    std::printf("  kills: %d of %d rounds in %.1f s\n", kills, rounds, wall);
    if (damage) std::printf("  damaged the store %d times\n", damaged);
    std::printf("  at the end: highest dish level %d, player level %d, %lld purchases, %d merges, %d dishes from boxes "
                "and rewards less the trash, %d dishes (%zu pieces), %.0f coins\n",
                last.maxFoodLevel, last.userLevel, last.purchases, last.totalMerges, last.dishLedger, last.foodDishes,
                last.dishes, last.coins);
    if (last.purchases == 0) violations.push_back("the game made no purchase in all the rounds: nothing was put to the test");
    for (const auto& v : violations) std::printf("  VIOLATION %s\n", v.c_str());
    std::printf("durability: %s\n", violations.empty() ? "passed" : "FAILED");
    if (ownDir && violations.empty()) {
        std::error_code ec;
        std::filesystem::remove_all(dataDir, ec);
    }
    return violations.empty() ? 0 : 1;
}
