/*
 * A start forks and execs the given program, then learns the port it chose from its stdout through
 * a pipe. The constructor ends either with a live child and a port, or with an error text and no
 * child left behind. SetClock talks to that port over HTTP, so it works only after a start that
 * succeeded. Stop ends and reaps the child; the destructor and a failed start both go through it.
 */
#include "SimServer.h"

#include <httplib.h>
#include <nlohmann/json.hpp>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <regex>
#include <thread>
#include <vector>

namespace sim {
namespace {

using Clock = std::chrono::steady_clock;

// Reads the server's first line ("listening on HOST:PORT"); false on end or time-out.
bool ReadFirstLine(int fd, std::string& line) {
    const auto end = Clock::now() + std::chrono::seconds(20);
    while (Clock::now() < end) {
        // Waiting in slices of 100 ms lets the loop check its deadline even when the child stays
        // silent.
        pollfd p{fd, POLLIN, 0};
        const int ready = poll(&p, 1, 100);
        if (ready < 0 && errno == EINTR) continue;
        if (ready <= 0) continue;
        char c = 0;
        const ssize_t n = read(fd, &c, 1);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        if (c == '\n') return true;
        line.push_back(c);
    }
    return false;
}

}  // namespace

SimServer::SimServer(const std::string& binary) {
    if (access(binary.c_str(), X_OK) != 0) {
        error_ = "no dev server program at " + binary;
        return;
    }
    std::vector<std::string> args = {binary, "--bind", "127.0.0.1", "--port", "0", "--db", ":memory:", "--test-control"};
    std::vector<char*> argv;
    // The pointers reach into the strings of args, so args must not change before exec. Both are
    // built ahead of the fork because allocating in the child is not async-signal-safe.
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    int out[2];
    if (pipe2(out, O_CLOEXEC) != 0) {
        error_ = std::string("pipe: ") + std::strerror(errno);
        return;
    }
    const pid_t parent = getpid();
    const pid_t pid = fork();
    if (pid == 0) {
        // Only async-signal-safe calls until exec; the server goes when the simulator does.
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        // If the simulator died before prctl took effect, no signal would come; the changed parent
        // gives that away.
        if (getppid() != parent) _exit(127);
        dup2(out[1], STDOUT_FILENO);
        const int devNull = open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (devNull >= 0) dup2(devNull, STDERR_FILENO);
        execv(argv[0], argv.data());
        _exit(127);
    }
    // With this copy of the write end open, a child that dies early would not show as end of
    // input.
    close(out[1]);
    if (pid < 0) {
        close(out[0]);
        error_ = std::string("cannot start the dev server: ") + std::strerror(errno);
        return;
    }
    pid_ = pid;
    std::string line;
    const bool read = ReadFirstLine(out[0], line);
    close(out[0]);
    static const std::regex first(R"(^listening on (.+):([0-9]+)$)");
    std::smatch match;
    if (!read || !std::regex_match(line, match, first)) {
        // Stop also sets pid_ back to -1, which makes running() false.
        Stop();
        error_ = "the dev server did not say where it listens (" + line + ")";
        return;
    }
    port_ = std::stoi(match[2].str());
}

SimServer::~SimServer() { Stop(); }

std::string SimServer::authority() const { return "127.0.0.1:" + std::to_string(port_); }

bool SimServer::SetClock(std::int64_t utcMillis) const {
    if (port_ <= 0) return false;
    httplib::Client client("127.0.0.1", port_);
    client.set_connection_timeout(std::chrono::seconds(5));
    client.set_read_timeout(std::chrono::seconds(5));
    const auto result = client.Post("/__test/clock", nlohmann::json{{"epoch_ms", utcMillis}}.dump(), "application/json");
    return result && result->status == 200;
}

void SimServer::Stop() {
    if (pid_ <= 0) return;
    const pid_t pid = pid_;
    // Cleared before the signal, so a second Stop, such as the destructor's, cannot hit a pid the
    // system has since reused.
    pid_ = -1;
    kill(pid, SIGTERM);
    int status = 0;
    const auto end = Clock::now() + std::chrono::seconds(5);
    pid_t done = 0;
    while ((done = waitpid(pid, &status, WNOHANG)) == 0 && Clock::now() < end)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    if (done == 0) {
        kill(pid, SIGKILL);
        waitpid(pid, &status, 0);
    }
}

}  // namespace sim
