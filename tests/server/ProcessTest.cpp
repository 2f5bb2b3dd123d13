/*
 * Runs the server program as a child process and checks what can be seen from outside: the line it
 * prints on start, its answers over HTTP and its exit status. Each test starts a ChildServer and
 * reads the first line of its stdout; PortOf turns that line into the port the requests go to. An
 * empty first line stands for a refused start, and the test then waits for the exit status. Wait
 * or Stop reaps the child, and the destructor does so for a test that calls neither.
 */
#include "TempDir.h"

#include <gtest/gtest.h>
#include <httplib.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <regex>
#include <string>
#include <vector>

namespace {

const std::string kProgram = std::string(PLATEFUL_BINARY_DIR) + "/server/plateful-devserver";

// plateful-devserver as a child process, its stdout on a pipe.
class ChildServer {
public:
    explicit ChildServer(std::vector<std::string> args) {
        int out[2];
        if (pipe(out) != 0) return;
        pid_ = fork();
        if (pid_ == 0) {
            dup2(out[1], STDOUT_FILENO);
            close(out[0]);
            close(out[1]);
            std::vector<char*> argv{const_cast<char*>(kProgram.c_str())};
            for (auto& a : args) argv.push_back(a.data());
            argv.push_back(nullptr);
            execv(kProgram.c_str(), argv.data());
            // Reached only when execv fails; _exit skips the exit handlers and stdio buffers that
            // the fork copied from the test program.
            _exit(127);
        }
        // The parent must drop its write end, or it would see no end of file when the child dies
        // and FirstLine would use up its whole time limit.
        close(out[1]);
        out_ = out[0];
    }
    ~ChildServer() {
        // A child that Wait has reaped must not be signalled, because its pid may belong to
        // another process by then.
        if (pid_ > 0 && !exited_) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
        if (out_ >= 0) close(out_);
    }
    ChildServer(const ChildServer&) = delete;
    ChildServer& operator=(const ChildServer&) = delete;

    // The first line on stdout (without its newline); empty when none came within the time.
    std::string FirstLine(int timeoutMs = 10000) {
        std::string line;
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
        while (std::chrono::steady_clock::now() < end) {
            pollfd p{out_, POLLIN, 0};
            // Waits in slices of 50 ms, so the time limit is checked again while the pipe is
            // quiet.
            if (poll(&p, 1, 50) <= 0) continue;
            char c;
            if (read(out_, &c, 1) != 1) break;
            if (c == '\n') return line;
            line.push_back(c);
        }
        return {};
    }

    // Sends a signal and waits for the exit status (-1 when it did not end normally).
    int Stop(int sig) {
        kill(pid_, sig);
        return Wait();
    }
    // Blocks with no time limit, so call it only for a child that has been signalled or is ending
    // by itself.
    int Wait() {
        int status = 0;
        waitpid(pid_, &status, 0);
        exited_ = true;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

private:
    pid_t pid_ = -1;
    int out_ = -1;
    bool exited_ = false;
};

int PortOf(const std::string& line) {
    std::smatch m;
    static const std::regex kLine(R"(^listening on 127\.0\.0\.1:([0-9]+)$)");
    return std::regex_match(line, m, kLine) ? std::stoi(m[1]) : 0;
}

TEST(DevServerProcessTest, PortZeroPrintsTheChosenPortFirstAndServesOnIt) {
    // Declared before the child, so it is destroyed after the child has been stopped.
    testing_support::TempDir temp;
    ChildServer child({"--bind", "127.0.0.1", "--port", "0", "--db", temp.File("s.db"), "--quiet"});
    const std::string line = child.FirstLine();
    const int port = PortOf(line);
    ASSERT_GT(port, 0) << "first line: " << line;

    httplib::Client client("127.0.0.1", port);
    auto res = client.Get("/zr_auth/timestamp?app_id=plateful&app_pkg=p&country=US");
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 200);
    // Test control is off unless asked for.
    auto control = client.Get("/__test/health");
    ASSERT_TRUE(control);
    EXPECT_EQ(control->status, 404);
    EXPECT_EQ(child.Stop(SIGTERM), 0);
}

TEST(DevServerProcessTest, ASecondServerOnATakenPortFailsInsteadOfSharingIt) {
    testing_support::TempDir temp;
    ChildServer first({"--port", "0", "--db", temp.File("a.db"), "--quiet"});
    const int port = PortOf(first.FirstLine());
    ASSERT_GT(port, 0);
    ChildServer second({"--port", std::to_string(port), "--db", temp.File("b.db"), "--quiet"});
    EXPECT_EQ(second.FirstLine(3000), "");
    EXPECT_EQ(second.Wait(), 1);
    EXPECT_EQ(first.Stop(SIGINT), 0);
}

TEST(DevServerProcessTest, FlagsSetTheFaultsAndTheTestControl) {
    testing_support::TempDir temp;
    ChildServer child({"--port", "0", "--db", temp.File("s.db"), "--quiet", "--test-control", "--fault",
                       "/zr_auth/timestamp=503 x1"});
    const int port = PortOf(child.FirstLine());
    ASSERT_GT(port, 0);
    httplib::Client client("127.0.0.1", port);
    auto spoiled = client.Get("/zr_auth/timestamp");
    // The order of these two requests matters: "x1" spoils one answer, so the first gets 503 and
    // the second 200.
    auto fine = client.Get("/zr_auth/timestamp");
    auto health = client.Get("/__test/health");
    ASSERT_TRUE(spoiled && fine && health);
    EXPECT_EQ(spoiled->status, 503);
    EXPECT_EQ(fine->status, 200);
    EXPECT_EQ(health->status, 200);
}

TEST(DevServerProcessTest, BadStartOptionsEndTheProgramWithAnError) {
    testing_support::TempDir temp;
    // One bad value per case, the last in its list, which also labels a failure; 70000 is above
    // 65535, the highest TCP port.
    const std::vector<std::vector<std::string>> cases = {
        {"--port", "0", "--db", temp.File("s.db"), "--settings", temp.File("missing.json")},
        {"--port", "0", "--db", temp.path() + "/no/such/dir/s.db"},
        {"--port", "0", "--db", temp.File("s.db"), "--fault", "nonsense"},
        {"--port", "0", "--db", temp.File("s.db"), "--default-user-type", "u_vip"},
        {"--port", "70000"},
    };
    for (const auto& args : cases) {
        SCOPED_TRACE(args.back());
        ChildServer child(args);
        EXPECT_EQ(child.FirstLine(3000), "");
        EXPECT_NE(child.Wait(), 0);
    }
}

}  // namespace
