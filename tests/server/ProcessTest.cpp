/*
 * Runs the built server program as real child processes and checks what only a whole process can
 * show: the first output line, exit codes, command-line flags, and two processes working on one
 * database. ChildServer owns one process and the pipe from its stdout; the port is read from the
 * first line, which also tells that the server is ready. SharedStateRun starts two such children
 * on one database and sends requests to either. The two Expect... functions hold the shared-state
 * checks, and run unchanged on SQLite and on PostgreSQL.
 */
#include "PostgresServer.h"
#include "TableValues.h"
#include "TempDir.h"
#include "server/SaltedCipher.h"

#include <gtest/gtest.h>
#include <httplib.h>
#include <poll.h>
#include <pwd.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <regex>
#include <thread>
#include <string>
#include <vector>

namespace {

const std::string kProgram = std::string(PLATEFUL_BINARY_DIR) + "/server/plateful-devserver";

// plateful-devserver as a child process, its stdout on a pipe.
class ChildServer {
public:
    // Forks and runs the program with its stdout on the pipe. If the pipe cannot be made, pid_ and
    // out_ stay -1 and FirstLine() comes back empty after its time.
    explicit ChildServer(std::vector<std::string> args) {
        int out[2];
        if (pipe(out) != 0) return;
        pid_ = fork();
        if (pid_ == 0) {
            dup2(out[1], STDOUT_FILENO);
            close(out[0]);
            close(out[1]);
            // argv needs the program name first and a null pointer last. The strings in `args`
            // must stay alive until execv, since only their pointers are stored.
            std::vector<char*> argv{const_cast<char*>(kProgram.c_str())};
            for (auto& a : args) argv.push_back(a.data());
            argv.push_back(nullptr);
            execv(kProgram.c_str(), argv.data());
            // Reached only when execv fails. _exit skips the exit handlers copied from the test
            // process, which must not run a second time in the child.
            _exit(127);
        }
        // The parent has to drop its copy of the write end. While it is open, read() would not
        // report the end of the stream after the child dies, and FirstLine() would sit out its
        // whole time.
        close(out[1]);
        out_ = out[0];
    }
    ~ChildServer() {
        // The check for a positive pid matters, because kill() with -1 signals every process it
        // may reach. After Wait() the pid is no longer ours and could belong to another process,
        // hence exited_.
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
            // Waits in slices of 50 ms, so the deadline is looked at again even when the child
            // prints nothing.
            if (poll(&p, 1, 50) <= 0) continue;
            char c;
            // End of stream, as when the child has exited, ends the wait early; a line without its
            // newline is then dropped. Reading one byte at a time leaves later output in the pipe.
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
    // Blocks without a time limit until the child ends and collects its status, so call it once
    // per child. A child killed by a signal gives -1, which keeps it apart from a real exit code.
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

// Port 0 lets the system choose a free port, so tests can run side by side; the printed line is
// the only way to learn which one it was.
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
    // Exit code 0 shows that the program handled the signal and left by itself; dying from it
    // would give -1.
    EXPECT_EQ(child.Stop(SIGTERM), 0);
}

TEST(DevServerProcessTest, ASecondServerOnATakenPortFailsInsteadOfSharingIt) {
    testing_support::TempDir temp;
    ChildServer first({"--port", "0", "--db", temp.File("a.db"), "--quiet"});
    const int port = PortOf(first.FirstLine());
    ASSERT_GT(port, 0);
    // Starts only after the first server has printed its line, so the port is surely taken. The
    // databases differ, which leaves the port as the one thing the two could fight over.
    ChildServer second({"--port", std::to_string(port), "--db", temp.File("b.db"), "--quiet"});
    EXPECT_EQ(second.FirstLine(3000), "");
    // The empty first line alone could also mean a slow start, so the exit code decides.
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
    // The order of these two requests counts: "x1" spoils a single request, so the first gets 503
    // and the second is served.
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
    // In turn: a settings file that was not written, a database in a folder that does not exist, a
    // fault that cannot be read, an unknown user type, and a port above 65535.
    const std::vector<std::vector<std::string>> cases = {
        {"--port", "0", "--db", temp.File("s.db"), "--settings", temp.File("missing.json")},
        {"--port", "0", "--db", temp.path() + "/no/such/dir/s.db"},
        {"--port", "0", "--db", temp.File("s.db"), "--fault", "nonsense"},
        {"--port", "0", "--db", temp.File("s.db"), "--default-user-type", "u_vip"},
        {"--port", "70000"},
    };
    for (const auto& args : cases) {
        // Names the failing case by its last argument, which is the bad value or belongs to it.
        SCOPED_TRACE(args.back());
        ChildServer child(args);
        EXPECT_EQ(child.FirstLine(3000), "");
        EXPECT_NE(child.Wait(), 0);
    }
}

// Two server processes on one database: the once-only rule, the replay rule and the daily limits
// hold across them, since each request's check and payout run in one write transaction that
// excludes every other writer.
class SharedStateRun {
public:
    // Waits for the first process to print its line before starting the second. Each child adds
    // one entry to ports_, 0 if it failed, so Started() can read both entries.
    explicit SharedStateRun(const std::string& db) {
        for (auto& child : children_) {
            child = std::make_unique<ChildServer>(std::vector<std::string>{"--port", "0", "--db", db, "--quiet",
                                                                            "--test-control"});
            ports_.push_back(PortOf(child->FirstLine()));
        }
    }
    bool Started() const { return ports_[0] > 0 && ports_[1] > 0; }

    // Logs a new user in on the first process: its uid and token.
    std::pair<std::string, std::string> Login() {
        using nlohmann::json;
        httplib::Client client("127.0.0.1", ports_[0]);
        // The uid is empty because the server is to hand one out; it comes back in the answer.
        const json body = {{"app_pkg", "com.plateful.game"}, {"app_id", "plateful"}, {"idfa", "device-1"},
                           {"uid", ""}, {"gaid", ""}, {"android_id", ""}, {"timestamp_milli", "1"}};
        auto res = client.Post("/zr_auth/auth_user", body.dump(), "application/json");
        if (!res || res->status != 200) return {};
        const json envelope = json::parse(res->body);
        // The answer carries two separately encrypted parts: the uid is in `data`, the session
        // token in `meta`. A failed request or decryption gives a pair of empty strings, so
        // callers check the uid first.
        const auto data = devserver::SaltedCipher::Decrypt(kPassphrase, envelope.at("data").get<std::string>());
        const auto meta = devserver::SaltedCipher::Decrypt(kPassphrase, envelope.at("meta").get<std::string>());
        if (!data || !meta) return {};
        return {json::parse(*data).at("user").at("uid"), json::parse(*meta).at("session_token")};
    }

    // Sends the bodies at once, copy i to process i % 2; the answers in order (status, body).
    std::vector<std::pair<int, std::string>> SendTogether(const std::string& path, const std::string& token,
                                                          const std::vector<std::string>& bodies) {
        // Sized before the threads start and not resized after. Each thread writes only its own
        // slot, so no lock is needed.
        std::vector<std::pair<int, std::string>> answers(bodies.size());
        std::vector<std::thread> threads;
        for (std::size_t i = 0; i < bodies.size(); ++i) {
            threads.emplace_back([&, i] {
                // A client for each thread gives each request its own connection, so they can
                // really overlap.
                httplib::Client client("127.0.0.1", ports_[i % 2]);
                client.set_read_timeout(10);
                auto res = client.Post(path, {{"Authorization", "Bearer " + token}}, bodies[i], "application/json");
                // A request without an answer leaves its slot at status 0 and an empty body, which
                // fits none of the expected counts.
                if (res) answers[i] = {res->status, res->body};
            });
        }
        // The threads use the locals and parameters by reference, so all must end before the
        // function returns.
        for (auto& t : threads) t.join();
        return answers;
    }

    // One call to process `which`: status and parsed body.
    std::pair<int, nlohmann::json> Call(int which, const std::string& method, const std::string& path,
                                        const std::string& token = {}, const nlohmann::json& body = nullptr) {
        httplib::Client client("127.0.0.1", ports_[static_cast<std::size_t>(which)]);
        httplib::Headers headers;
        if (!token.empty()) headers.emplace("Authorization", "Bearer " + token);
        auto res = method == "GET" ? client.Get(path, headers)
                                   : client.Post(path, headers, body.dump(), "application/json");
        // No answer gives status 0 and a null body. A body that is not JSON becomes a discarded
        // value instead of an exception, so the status can still be checked.
        if (!res) return {0, nullptr};
        return {res->status, nlohmann::json::parse(res->body, nullptr, false)};
    }

    // The user as each process sees it.
    std::vector<nlohmann::json> Users(const std::string& uid) {
        // Index 0 is the view of the first process, index 1 that of the second. An unanswered
        // request adds a null value, so the positions hold.
        std::vector<nlohmann::json> out;
        for (int port : ports_) {
            httplib::Client client("127.0.0.1", port);
            auto res = client.Get("/__test/users/" + uid);
            out.push_back(res ? nlohmann::json::parse(res->body, nullptr, false).value("data", nlohmann::json())
                              : nlohmann::json());
        }
        return out;
    }

private:
    // Must equal the passphrase the server encrypts login answers with, or Login() cannot read
    // them.
    static constexpr const char* kPassphrase = "plateful-dev-login-passphrase";
    std::unique_ptr<ChildServer> children_[2];
    std::vector<int> ports_;
};

// Milliseconds since the Unix epoch, the unit of the timestamp_milli field in the requests.
std::int64_t WallClockMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// Checks the rules that must hold when both processes are hit at once. The steps build on one
// user, and the totals at the end count all of them, so a request added here changes the expected
// numbers below.
void ExpectOneStateAcrossProcesses(SharedStateRun& run) {
    using nlohmann::json;
    const auto [uid, token] = run.Login();
    ASSERT_FALSE(uid.empty());
    const char* redeem = "/protected/zr_game_acts/zestrix/redeem/verify";
    // A month on, so that the tables could have paid for both options below.
    constexpr std::int64_t kMonthMs = 30LL * 24 * 60 * 60 * 1000;
    // The offset is set through both processes, and `now` below adds the same month, so the stamps
    // in the requests agree with the servers' clocks.
    for (int process = 0; process < 2; ++process)
        ASSERT_EQ(run.Call(process, "POST", "/__test/clock", {}, {{"offset_ms", kMonthMs}}).first, 200);
    const std::int64_t now = WallClockMs() + kMonthMs;
    // Builds a request body. Equal arguments give equal text, which is what makes a copy; another
    // stamp makes a different request.
    auto redemption = [&](std::int64_t stamp, const char* id, int coins, double money) {
        return json{{"uid", uid},       {"timestamp_milli", stamp}, {"email", "p@example.com"},
                    {"withdraw_id", id}, {"coins_num", coins},       {"money_num", money}}
            .dump();
    };

    // 20 copies of one request: all get the first answer, one pays.
    const auto copies = run.SendTogether(redeem, token, std::vector<std::string>(20, redemption(now, "2", testing_support::RedeemRow(2).redeem_coins_num, testing_support::RedeemRow(2).redeem_money_num)));
    // The bodies are compared as text with the first one, so a second payout or a refusal in any
    // copy would show up.
    for (const auto& [status, body] : copies) {
        EXPECT_EQ(status, 200);
        EXPECT_EQ(body, copies[0].second);
    }
    // 20 different requests for the once-only option: one is approved.
    std::vector<std::string> onceOnly;
    // Stamps now+1 to now+20 make each request a new one. The replay rule therefore does not
    // apply, and only the once-only rule can refuse 19 of them.
    for (int i = 1; i <= 20; ++i) onceOnly.push_back(redemption(now + i, "1", testing_support::RedeemRow(1).redeem_coins_num, testing_support::RedeemRow(1).redeem_money_num));
    int approved = 0, refused = 0;
    for (const auto& [status, body] : run.SendTogether(redeem, token, onceOnly)) {
        // Counts the outcomes, because which of the 20 wins depends on timing.
        approved += status == 200;
        refused += status == 409;
    }
    EXPECT_EQ(approved, 1);
    EXPECT_EQ(refused, 19);
    // 20 special-reward openings: the day's 5, then 429.
    std::vector<std::string> openings;
    // Stamps now+101 to now+120 stay clear of those the redemptions used.
    for (int i = 1; i <= 20; ++i) {
        openings.push_back(
            json{{"uid", uid}, {"email", "p@example.com"}, {"app_version", "1.0.0"}, {"timestamp_milli", now + 100 + i}}
                .dump());
    }
    int granted = 0;
    const char* special = "/protected/zr_game_acts/zestrix/special_reward";
    for (const auto& [status, body] : run.SendTogether(special, token, openings)) {
        granted += status == 200;
    }
    EXPECT_EQ(granted, 5);

    // Both processes must report the same totals: 2 redemptions (one for the 20 copies, one for
    // the once-only option) and 5 openings, so 2 + 5 = 7 ledger entries. All requests carry the
    // same address, so it counts as one change.
    for (const auto& user : run.Users(uid)) {
        ASSERT_TRUE(user.is_object());
        EXPECT_EQ(user.at("redemptions"), 2);
        EXPECT_EQ(user.at("special_rewards"), 5);
        EXPECT_EQ(user.at("ledger").size(), 7u);
        EXPECT_EQ(user.at("email_changes").size(), 1u);
        EXPECT_EQ(user.at("email"), "p@example.com");
    }
    // Back to real time on both processes, since the checks that follow on the same run stamp
    // their requests with the plain wall clock.
    for (int process = 0; process < 2; ++process)
        EXPECT_EQ(run.Call(process, "POST", "/__test/clock", {}, {{"real", true}}).first, 200);
}

// The rest of the store, written through one process and read through the other.
void ExpectTheOtherRecordsAcrossProcesses(SharedStateRun& run) {
    using nlohmann::json;
    const auto [alice, aliceToken] = run.Login();
    const auto [bob, bobToken] = run.Login();
    ASSERT_FALSE(alice.empty() || bob.empty());
    const std::int64_t now = WallClockMs();
    // The amount claimed is the row's base reward plus its extra reward. The claim goes through
    // process 0, and its report is then read through process 1.
    EXPECT_EQ(run.Call(0, "POST", "/protected/zr_game_acts/zestrix/rewards/verify", aliceToken,
                       {{"uid", alice}, {"timestamp_milli", now}, {"reward_id", "checkin_2"},
                        {"reward_type", "redpack"},
                        {"reward_amount", testing_support::CheckInRow(2).checkin_reward_num + testing_support::CheckInRow(2).checkin_extra_reward_num}})
                  .first,
              200);
    const auto reports = run.Call(1, "GET", "/__test/reports?kind=cash_check").second;
    EXPECT_EQ(reports.at("data").at("reports").size(), 1u);
    EXPECT_EQ(run.Call(1, "GET", "/__test/reports?kind=").second.at("data").at("reports").size(), 1u);

    // The extra pair of braces makes `record` a list holding one object.
    EXPECT_EQ(run.Call(0, "POST", "/zr_report/ads_imp/max", {}, {{"record", {{{"uid", alice}, {"category", "v"}}}}})
                  .first,
              200);
    EXPECT_EQ(run.Call(1, "GET", "/__test/ad_impressions").second.at("data").at("records").size(), 1u);

    EXPECT_EQ(run.Call(0, "POST", "/__test/user_type", {}, {{"uid", alice}, {"utype", "u_money"}}).first, 200);
    EXPECT_EQ(run.Call(1, "POST", "/__test/user_type", {}, {{"uid", "nobody"}, {"utype", "u_money"}}).first, 404);
    EXPECT_EQ(run.Call(1, "GET", "/zr_auth/utype?uid=" + alice, aliceToken).second.at("data").at("utype"), "u_money");

    // Any process could supply the code; it is the inviter's, while the request is sent with the
    // token of the invited user.
    const std::string code = run.Users(alice)[0].at("ref_code");
    const json invite = {{"uid", bob}, {"app_pkg", "p"}, {"app_id", "plateful"}, {"lk_code", code}};
    EXPECT_EQ(run.Call(0, "POST", "/protected/zr_game_acts/invitation_code/zestrix", bobToken, invite).first, 200);
    // The same invitation through the other process is refused, which it can be only if that
    // process sees what the first one stored.
    EXPECT_EQ(run.Call(1, "POST", "/protected/zr_game_acts/invitation_code/zestrix", bobToken, invite).first, 409);
    EXPECT_EQ(run.Users(bob)[1].at("invited_by"), alice);
}

TEST(DevServerProcessTest, TwoProcessesOnOneSqliteFileShareOneState) {
    testing_support::TempDir temp;
    // Declared after the folder, so the child processes are killed before the folder object is
    // destroyed.
    SharedStateRun run(temp.File("shared.db"));
    ASSERT_TRUE(run.Started());
    // A failed ASSERT inside this function leaves only that function; the next one still runs,
    // with users of its own.
    ExpectOneStateAcrossProcesses(run);
    ExpectTheOtherRecordsAcrossProcesses(run);
}

using server_test::PostgresServer;

TEST(DevServerProcessTest, TwoProcessesOnOnePostgresDatabaseShareOneState) {
    PostgresServer postgres;
    // Programs that are not installed skip the test, while a server that is installed but does not
    // start fails it below.
    if (!postgres.missing.empty()) GTEST_SKIP() << postgres.missing;
    ASSERT_TRUE(postgres.Started()) << postgres.error;
    SharedStateRun run(postgres.Uri());
    ASSERT_TRUE(run.Started()) << "the server processes did not start on " << postgres.Uri();
    ExpectOneStateAcrossProcesses(run);
    ExpectTheOtherRecordsAcrossProcesses(run);
}

}  // namespace
