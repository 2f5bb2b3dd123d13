/*
 * Starts the dev server as a child process for tests and talks to it over loopback HTTP. Start
 * forks the program, waits for the first line on its stdout and takes the port from it; a failed
 * start leaves a message in error_ instead of throwing. Requests go through Call, and most control
 * helpers add ControlData, which fails the running test on any status but 200. The server's stderr
 * goes to a log file that serves both for error messages and for counting answered requests. Stop
 * ends and reaps the child, and the destructor calls it too.
 */
#include "DevServerProcess.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <fstream>
#include <regex>
#include <sstream>
#include <thread>

namespace testing_support {
namespace {

using Clock = std::chrono::steady_clock;

// A sanitizer build of the server can take a while to open its store and bind.
constexpr auto kStartLimit = std::chrono::seconds(20);
// How long Stop waits after SIGTERM before it sends SIGKILL.
constexpr auto kStopLimit = std::chrono::seconds(5);

}  // namespace

DevServerProcess::DevServerProcess(const std::string& binary, const std::vector<std::string>& extraArgs) {
    Start(binary, extraArgs);
}

DevServerProcess::~DevServerProcess() { Stop(); }

std::string DevServerProcess::authority() const { return "127.0.0.1:" + std::to_string(port_); }

void DevServerProcess::Start(const std::string& binary, const std::vector<std::string>& extraArgs) {
    std::vector<std::string> args = {binary, "--bind", "127.0.0.1", "--port", "0", "--db", ":memory:", "--test-control"};
    args.insert(args.end(), extraArgs.begin(), extraArgs.end());
    // Built before the fork, because the child may not allocate memory. The pointers refer to the
    // strings in args, which must stay unchanged until execv.
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);

    // Checked up front for a clear message; a failed execv would only show as a child that ended
    // without a first line.
    if (access(binary.c_str(), X_OK) != 0) {
        error_ = "no dev server program at " + binary + " (build the plateful-devserver target)";
        return;
    }
    int out[2];
    // Both ends close on exec, so a child started elsewhere in the test program cannot hold the
    // write end open after its own exec. The copy dup2 makes on stdout does not carry the flag and
    // stays open.
    if (pipe2(out, O_CLOEXEC) != 0) {
        error_ = std::string("pipe: ") + std::strerror(errno);
        return;
    }
    // The server's log goes to a file, shown when something goes wrong.
    const std::string logPath = dir_.File("devserver.log");
    const pid_t parent = getpid();
    const pid_t pid = fork();
    if (pid == 0) {
        // Only async-signal-safe calls until exec. A test that dies takes its server with it.
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        // If the parent died before prctl took effect, no death signal would come, so a changed
        // parent pid ends the child here.
        if (getppid() != parent) _exit(127);
        dup2(out[1], STDOUT_FILENO);
        const int log = open(logPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        // Without a log file the server still runs and keeps the stderr it inherited.
        if (log >= 0) dup2(log, STDERR_FILENO);
        execv(argv[0], argv.data());
        _exit(127);
    }
    // Must come before the first read: while the parent holds a write end, a server that dies
    // gives no end of file.
    close(out[1]);
    if (pid < 0) {
        close(out[0]);
        error_ = "cannot start " + binary + ": " + std::strerror(errno);
        return;
    }
    // Set before the first line is read, so that Stop can end the child on the failure paths
    // below.
    pid_ = pid;
    stdoutFd_ = out[0];

    std::string line;
    if (!ReadFirstLine(stdoutFd_, line)) {
        // Stopping first means the log is read after the server has written its last words.
        Stop();
        error_ = "the dev server gave no first line (" + line + ")\n" + ServerLog();
        return;
    }
    static const std::regex first(R"(^listening on (.+):([0-9]+)$)");
    std::smatch match;
    if (!std::regex_match(line, match, first)) {
        Stop();
        error_ = "unexpected first line: " + line + "\n" + ServerLog();
        return;
    }
    port_ = std::stoi(match[2].str());
}

// Reads one byte at a time, so nothing after the newline is taken from the pipe. On failure, line
// keeps what had arrived, for the error message.
bool DevServerProcess::ReadFirstLine(int fd, std::string& line) {
    const auto end = Clock::now() + kStartLimit;
    while (Clock::now() < end) {
        pollfd p{fd, POLLIN, 0};
        // Worked out anew for each byte, so the limit covers the whole line: after 12 of the 20
        // seconds, the next poll waits at most 8.
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now()).count();
        const int ready = poll(&p, 1, static_cast<int>(left > 0 ? left : 0));
        if (ready < 0 && errno == EINTR) continue;
        if (ready <= 0) break;
        char c = 0;
        const ssize_t n = read(fd, &c, 1);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;  // the server ended before saying where it listens
        if (c == '\n') return true;
        line.push_back(c);
    }
    line += " [timed out]";
    return false;
}

// Gives the exit code only for a server that ended by itself within the limit. The result is empty
// when none was running, when a signal ended it or when it had to be killed.
std::optional<int> DevServerProcess::Stop() {
    if (pid_ <= 0) return std::nullopt;
    const pid_t pid = pid_;
    // Cleared first, so a second call does nothing and a reaped pid is never signalled again.
    pid_ = -1;
    kill(pid, SIGTERM);
    int status = 0;
    const auto end = Clock::now() + kStopLimit;
    pid_t done = 0;
    // With WNOHANG, waitpid gives 0 while the child still runs.
    while ((done = waitpid(pid, &status, WNOHANG)) == 0 && Clock::now() < end) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    if (done == 0) {
        kill(pid, SIGKILL);
        waitpid(pid, &status, 0);
    }
    // Kept open until the child is gone, since a server writing to a pipe without a reader would
    // get SIGPIPE.
    if (stdoutFd_ >= 0) close(stdoutFd_);
    stdoutFd_ = -1;
    if (done == pid && WIFEXITED(status)) return WEXITSTATUS(status);
    return std::nullopt;
}

std::string DevServerProcess::ServerLog() const {
    std::ifstream in(dir_.File("devserver.log"));
    std::ostringstream text;
    text << in.rdbuf();
    return "server log:\n" + text.str();
}

DevServerProcess::Answer DevServerProcess::Call(const std::string& method, const std::string& path,
                                                const nlohmann::json& body) const {
    Answer answer;
    // Without a started server, or without a reply further down, the caller gets the Answer in its
    // initial state.
    if (port_ <= 0) return answer;
    httplib::Client client("127.0.0.1", port_);
    client.set_connection_timeout(std::chrono::seconds(5));
    client.set_read_timeout(std::chrono::seconds(10));
    // Only POST sends this text, and a null body goes out as an empty object. Any method other
    // than GET and DELETE is sent as POST.
    const std::string text = body.is_null() ? std::string("{}") : body.dump();
    httplib::Result result = method == "GET"      ? client.Get(path)
                             : method == "DELETE" ? client.Delete(path)
                                                  : client.Post(path, text, "application/json");
    if (!result) return answer;
    answer.status = result->status;
    answer.body = nlohmann::json::parse(result->body, nullptr, false);
    // A reply that is not JSON becomes a null body, with the status kept.
    if (answer.body.is_discarded()) answer.body = nullptr;
    return answer;
}

nlohmann::json DevServerProcess::ControlData(const std::string& method, const std::string& path,
                                             const nlohmann::json& body) const {
    const Answer answer = Call(method, path, body);
    EXPECT_EQ(answer.status, 200) << method << " " << path << ": " << answer.body.dump();
    if (answer.status != 200 || !answer.body.is_object()) return nullptr;
    return answer.body.value("data", nlohmann::json());
}

// Sends only the fields that apply: "status" with 503 and times 1 gives route, action, status and
// times. A times of 0 or less is left out, which leaves the count to the server.
void DevServerProcess::AddFault(const std::string& route, const std::string& action, int status,
                                const std::string& malformed, int times) const {
    nlohmann::json rule = {{"route", route}, {"action", action}};
    if (action == "status") rule["status"] = status;
    if (action == "malformed" && !malformed.empty()) rule["malformed"] = malformed;
    if (times > 0) rule["times"] = times;
    ControlData("POST", "/__test/faults", rule);
}

void DevServerProcess::ClearFaults() const { ControlData("DELETE", "/__test/faults", nullptr); }

void DevServerProcess::SetDelayMs(int ms) const { ControlData("POST", "/__test/delay", {{"ms", ms}}); }

void DevServerProcess::SetUserType(const std::string& uid, const std::string& utype) const {
    ControlData("POST", "/__test/user_type", {{"uid", uid}, {"utype", utype}});
}

// Uses Call rather than ControlData, so asking for a user the server does not know gives null
// without failing the test.
nlohmann::json DevServerProcess::User(const std::string& uid) const {
    const Answer answer = Call("GET", "/__test/users/" + uid);
    if (answer.status != 200 || !answer.body.is_object()) return nullptr;
    return answer.body.value("data", nlohmann::json());
}

nlohmann::json DevServerProcess::Reports(const std::string& kind) const {
    const nlohmann::json data = ControlData("GET", "/__test/reports?kind=" + kind, nullptr);
    // Callers can loop over the result even after a failed request, which ControlData has already
    // reported.
    return data.is_object() ? data.value("reports", nlohmann::json::array()) : nlohmann::json::array();
}

// Counts lines in the server's log, so method, path and status must be written just as the server
// logs them. Text before the match is allowed.
std::size_t DevServerProcess::Served(const std::string& method, const std::string& path, int status) const {
    std::ifstream in(dir_.File("devserver.log"));
    const std::string wanted = "devserver: " + method + " " + path + " -> " + std::to_string(status);
    std::size_t count = 0;
    for (std::string line; std::getline(in, line);) {
        const auto at = line.find(wanted);
        // The whole line must end with the status, not merely start with it ("-> 20" vs "-> 200").
        if (at != std::string::npos && at + wanted.size() == line.size()) ++count;
    }
    return count;
}

// Makes the user through the game's own sign-in route, then reads back the stored record; null
// when the sign-in is refused.
nlohmann::json DevServerProcess::CreateUser(const std::string& uid, const std::string& appId) const {
    const Answer answer = Call("POST", "/zr_auth/auth_user", {{"app_id", appId}, {"uid", uid}});
    if (answer.status != 200) return nullptr;
    return User(uid);
}

}  // namespace testing_support
