#include "TempDir.h"
#include "server/SaltedCipher.h"

#include <gtest/gtest.h>
#include <httplib.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include <atomic>
#include <chrono>
#include <regex>
#include <thread>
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
            _exit(127);
        }
        close(out[1]);
        out_ = out[0];
    }
    ~ChildServer() {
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
    auto fine = client.Get("/zr_auth/timestamp");
    auto health = client.Get("/__test/health");
    ASSERT_TRUE(spoiled && fine && health);
    EXPECT_EQ(spoiled->status, 503);
    EXPECT_EQ(fine->status, 200);
    EXPECT_EQ(health->status, 200);
}

TEST(DevServerProcessTest, BadStartOptionsEndTheProgramWithAnError) {
    testing_support::TempDir temp;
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

// Two server processes on one database file: the replay rule holds across them, since each
// request's check and payout run in one write transaction of the shared file.
TEST(DevServerProcessTest, TwoProcessesOnOneDatabasePayARepeatedRequestOnce) {
    using nlohmann::json;
    testing_support::TempDir temp;
    const std::string db = temp.File("shared.db");
    ChildServer first({"--port", "0", "--db", db, "--quiet", "--test-control"});
    const int firstPort = PortOf(first.FirstLine());
    ASSERT_GT(firstPort, 0);
    ChildServer second({"--port", "0", "--db", db, "--quiet", "--test-control"});
    const int secondPort = PortOf(second.FirstLine());
    ASSERT_GT(secondPort, 0);

    httplib::Client login("127.0.0.1", firstPort);
    const json loginBody = {{"app_pkg", "com.plateful.game"}, {"app_id", "plateful"}, {"idfa", "device-1"},
                            {"uid", ""}, {"gaid", ""}, {"android_id", ""}, {"timestamp_milli", "1"}};
    auto res = login.Post("/zr_auth/auth_user", loginBody.dump(), "application/json");
    ASSERT_TRUE(res);
    ASSERT_EQ(res->status, 200) << res->body;
    const json envelope = json::parse(res->body);
    const auto data = devserver::SaltedCipher::Decrypt("plateful-dev-login-passphrase", envelope.at("data").get<std::string>());
    const auto meta = devserver::SaltedCipher::Decrypt("plateful-dev-login-passphrase", envelope.at("meta").get<std::string>());
    ASSERT_TRUE(data && meta);
    const std::string uid = json::parse(*data).at("user").at("uid");
    const std::string token = json::parse(*meta).at("session_token");

    const auto now = std::chrono::duration_cast<std::chrono::milliseconds>(
                         std::chrono::system_clock::now().time_since_epoch())
                         .count();
    const std::string body = json{{"uid", uid},          {"timestamp_milli", now}, {"email", "p@example.com"},
                                  {"withdraw_id", "2"}, {"coins_num", 5000},      {"money_num", 0.5}}
                                 .dump();
    std::vector<std::thread> threads;
    std::vector<std::string> answers(20);
    std::atomic<int> approved{0};
    for (int i = 0; i < 20; ++i) {
        threads.emplace_back([&, i] {
            httplib::Client client("127.0.0.1", i % 2 == 0 ? firstPort : secondPort);
            client.set_read_timeout(10);
            auto answer = client.Post("/protected/zr_game_acts/zestrix/redeem/verify",
                                      {{"Authorization", "Bearer " + token}}, body, "application/json");
            if (answer && answer->status == 200) ++approved;
            if (answer) answers[static_cast<std::size_t>(i)] = answer->body;
        });
    }
    for (auto& t : threads) t.join();
    EXPECT_EQ(approved.load(), 20);
    for (const auto& a : answers) EXPECT_EQ(a, answers[0]);
    for (int port : {firstPort, secondPort}) {
        httplib::Client control("127.0.0.1", port);
        auto user = control.Get("/__test/users/" + uid);
        ASSERT_TRUE(user);
        const json record = json::parse(user->body).at("data");
        EXPECT_EQ(record.at("redemptions"), 1) << "seen from port " << port;
        EXPECT_EQ(record.at("ledger").size(), 1u);
    }
}

}  // namespace
