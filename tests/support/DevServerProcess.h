#pragma once
// The real plateful-devserver program as a child process, for tests of the game against it:
// started on a free loopback port with an in-memory store and the test-control routes, stopped
// when the object goes away. The helpers call the /__test/ routes to set faults, delays, user types and the
// clock, and to read back what the server stored.
#include "TempDir.h"

#include <nlohmann/json.hpp>

#include <sys/types.h>

#include <optional>
#include <string>
#include <vector>

namespace testing_support {

#ifdef PLATEFUL_BINARY_DIR
// The dev server program of this build (the test suites know where the build folder is).
inline std::string DevServerBinary() { return PLATEFUL_BINARY_DIR "/server/plateful-devserver"; }
#endif

class DevServerProcess {
public:
    // Starts `binary` on --port 0 --db :memory: --test-control, then `extraArgs`; on
    // failure `error()` says why (with the server's own log) and `running()` is false.
    explicit DevServerProcess(const std::string& binary, const std::vector<std::string>& extraArgs = {});
    ~DevServerProcess();
    DevServerProcess(const DevServerProcess&) = delete;
    DevServerProcess& operator=(const DevServerProcess&) = delete;

    bool running() const { return pid_ > 0; }
    const std::string& error() const { return error_; }
    int port() const { return port_; }
    // "127.0.0.1:PORT", as the game's server override takes it.
    std::string authority() const;
    // Stops the server now (SIGTERM, then SIGKILL if it lingers); the exit status, or none when
    // it was not running or was killed.
    std::optional<int> Stop();

    // One call to the server; the parsed body (null when not JSON) and the status (0 when no answer).
    struct Answer {
        int status = 0;
        nlohmann::json body;
    };
    Answer Call(const std::string& method, const std::string& path, const nlohmann::json& body = nullptr) const;

    // Test control. Each expects the route to answer 200 (a gtest failure otherwise).
    // Spoils the answers of `route` (a trailing '*' is a prefix): action "status" (with
    // `status`), "drop", "truncate" or "malformed" (with `malformed`); `times` 0 is every answer.
    void AddFault(const std::string& route, const std::string& action, int status = 0,
                  const std::string& malformed = {}, int times = 0) const;
    void ClearFaults() const;
    void SetDelayMs(int ms) const;
    void SetUserType(const std::string& uid, const std::string& utype) const;
    // The stored user record with `email`, `redemptions` and `invited_by`; null when unknown.
    nlohmann::json User(const std::string& uid) const;
    // Stored reports of one kind ("funnel", "active", "key", "cash_check"; "" for all).
    nlohmann::json Reports(const std::string& kind = {}) const;

    // Answers the server has logged for `method` and `path` (no query) with `status`; the
    // server writes each line just after its answer went out.
    std::size_t Served(const std::string& method, const std::string& path, int status = 200) const;

    // Makes a user as the login would (a plain login request, answer unread) and returns its
    // record; null when the server refused. `appId` is the game's application id.
    nlohmann::json CreateUser(const std::string& uid, const std::string& appId) const;

private:
    void Start(const std::string& binary, const std::vector<std::string>& extraArgs);
    bool ReadFirstLine(int fd, std::string& line);
    std::string ServerLog() const;
    nlohmann::json ControlData(const std::string& method, const std::string& path, const nlohmann::json& body) const;

    TempDir dir_;
    pid_t pid_ = -1;
    int stdoutFd_ = -1;
    int port_ = 0;
    std::string error_;
};

}  // namespace testing_support
