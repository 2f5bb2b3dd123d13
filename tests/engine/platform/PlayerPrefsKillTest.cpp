// A child process sets values as fast as it can, flushing now and then (or never), and reports
// each set over a pipe once SetString has returned; the test kills it with SIGKILL at a random
// moment. The store must then open cleanly, pass SQLite's integrity check and hold every value
// the child reported.
#include "engine/platform/PlayerPrefs.h"

#include "PrefsTestSupport.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <fmt/format.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace {

using engine::PlayerPrefs;
using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

constexpr int kRounds = 36;
// Each round overwrites a small set of keys, so later sets replace earlier ones.
constexpr int kSlots = 64;

std::string KeyFor(int round, int seq) { return fmt::format("round{}-slot{}", round, seq % kSlots); }

// The value of the seq-th set of a round: only numbers cross the pipe, both sides derive this.
std::string ValueFor(int round, int seq) {
    const auto length = 1 + static_cast<std::size_t>((round * 7919 + seq * 104729) % 600);
    std::string value(length, ' ');
    for (std::size_t i = 0; i < length; ++i) value[i] = static_cast<char>('!' + (round + seq + i) % 90);
    return value;
}

[[noreturn]] void RunChild(const std::string& directory, int round, int flushEvery, int reportFd) {
    PlayerPrefs::Open(directory);
    const auto start = Clock::now();
    for (int seq = 0;; ++seq) {
        PlayerPrefs::SetString(KeyFor(round, seq), ValueFor(round, seq));
        if (flushEvery > 0 && seq % flushEvery == flushEvery - 1) PlayerPrefs::Save();
        char line[24];
        const int length = std::snprintf(line, sizeof line, "%d\n", seq);
        if (write(reportFd, line, static_cast<std::size_t>(length)) != length) _exit(2);
        if (Clock::now() - start > 20s) _exit(3);  // the parent is gone; do not run forever
    }
}

// What the child has reported so far.
class Reports {
public:
    explicit Reports(int fd) : fd_(fd) {}

    // Reads until `deadline`, or until the first report when `untilFirst`.
    void ReadUntil(Clock::time_point deadline, bool untilFirst) {
        while (!eof_ && !(untilFirst && text_.find('\n') != std::string::npos)) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
            if (left <= 0) return;
            pollfd p{fd_, POLLIN, 0};
            if (poll(&p, 1, static_cast<int>(left)) > 0) ReadSome();
        }
    }
    // After the kill: everything left in the pipe.
    void ReadToEnd() {
        while (!eof_) ReadSome();
    }
    // The last seq the child reported in full, or -1.
    int LastSeq() const {
        int last = -1;
        std::size_t begin = 0;
        for (std::size_t end; (end = text_.find('\n', begin)) != std::string::npos; begin = end + 1) {
            const int seq = std::stoi(text_.substr(begin, end - begin));
            if (seq != last + 1) return -2;  // out of order: the pipe protocol itself broke
            last = seq;
        }
        return last;
    }

private:
    void ReadSome() {
        char buffer[4096];
        const ssize_t n = read(fd_, buffer, sizeof buffer);
        if (n > 0) text_.append(buffer, static_cast<std::size_t>(n));
        else if (n == 0 || errno != EINTR) eof_ = true;
    }

    int fd_;
    bool eof_ = false;
    std::string text_;
};

bool HasMovedAsideFiles(const std::string& directory) {
    for (const auto& entry : std::filesystem::directory_iterator(directory))
        if (entry.path().filename().string().find(".corrupt-") != std::string::npos) return true;
    return false;
}

TEST(PlayerPrefsKillTest, EveryValueSetBeforeASigkillReadsBack) {
    prefs_test::LogRecorder log;
    testing_support::TempDir dir;
    const std::string dbPath = dir.File(PlayerPrefs::kFileName);
    const unsigned seed = 20261223;
    std::mt19937 rng(seed);
    SCOPED_TRACE(fmt::format("seed {}", seed));

    std::map<std::string, std::string> expected;  // what earlier rounds left, as read back
    int roundsWithWrites = 0;
    for (int round = 0; round < kRounds; ++round) {
        SCOPED_TRACE(fmt::format("round {}", round));
        PlayerPrefs::Close();  // never carry an open connection across fork()
        // A third of the rounds never flush; the others flush every few sets.
        const int flushEvery = round % 3 == 0 ? 0 : 1 + static_cast<int>(rng() % 16);
        // Most rounds kill after the first set; some kill during start-up and open.
        const bool waitForFirst = round % 4 != 0;
        const auto delay = std::chrono::milliseconds(rng() % (waitForFirst ? 30 : 6));

        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(fds[0]);
            RunChild(dir.path(), round, flushEvery, fds[1]);
        }
        close(fds[1]);
        Reports reports(fds[0]);
        if (waitForFirst) reports.ReadUntil(Clock::now() + 10s, true);
        reports.ReadUntil(Clock::now() + delay, false);
        ASSERT_EQ(kill(child, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        reports.ReadToEnd();
        close(fds[0]);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "child ended on its own: " << status;

        const int last = reports.LastSeq();
        ASSERT_GE(last, -1);
        if (last >= 0) ++roundsWithWrites;

        {
            // Read-write: a kill during the very first open can leave a hot rollback journal
            // (the store switches to WAL after creating its table), which only a writer may
            // roll back - as the game's own open does.
            prefs_test::RawDb raw(dbPath, SQLITE_OPEN_READWRITE);
            if (std::filesystem::exists(dbPath)) {
                ASSERT_TRUE(raw.ok());
                ASSERT_EQ(raw.Text("PRAGMA integrity_check"), "ok");
            }
        }
        ASSERT_TRUE(PlayerPrefs::Open(dir.path()));
        ASSERT_TRUE(log.errors().empty()) << log.errors().front();
        ASSERT_FALSE(HasMovedAsideFiles(dir.path()));

        // Earlier rounds are untouched.
        int wrong = 0;
        for (const auto& [key, value] : expected) wrong += PlayerPrefs::GetString(key, "<missing>") != value;
        ASSERT_EQ(wrong, 0) << "values of earlier rounds changed";

        // This round: each slot holds its last reported set, or the one set in flight at the kill.
        for (int slot = 0; slot < kSlots; ++slot) {
            const std::string key = KeyFor(round, slot);
            int lastForSlot = -1;
            for (int seq = slot; seq <= last; seq += kSlots) lastForSlot = seq;
            const bool inFlightHere = (last + 1) % kSlots == slot;
            const std::string actual = PlayerPrefs::GetString(key, "<missing>");
            const std::string reported = lastForSlot >= 0 ? ValueFor(round, lastForSlot) : "<missing>";
            if (actual != reported) {
                ASSERT_TRUE(inFlightHere && actual == ValueFor(round, last + 1))
                    << key << " lost its reported value (last reported set " << last << ")";
            }
            if (actual != "<missing>") expected[key] = actual;
        }
    }
    PlayerPrefs::Close();
    // Not a vacuous pass: most rounds got to set something before the kill.
    EXPECT_GE(roundsWithWrites, kRounds / 2);
}

}  // namespace
