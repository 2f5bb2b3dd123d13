#pragma once
// The dev server as a child process for the balance simulator, on a free loopback port with an
// in-memory store and its test-control routes: the login, the clock and the cash-out are real,
// and the server's clock is held at the simulated calendar (SetClock). Adapted from the test
// suites' process helper, without the test framework.
#include <sys/types.h>

#include <cstdint>
#include <string>

namespace sim {

class SimServer {
public:
    // Starts `binary`; on failure `error()` says why and `running()` is false.
    explicit SimServer(const std::string& binary);
    ~SimServer();
    SimServer(const SimServer&) = delete;
    SimServer& operator=(const SimServer&) = delete;

    bool running() const { return pid_ > 0; }
    const std::string& error() const { return error_; }
    // "127.0.0.1:PORT", as the game's server override takes it.
    std::string authority() const;
    // Freezes the server's clock at `utcMillis`; false when the server did not agree.
    bool SetClock(std::int64_t utcMillis) const;
    void Stop();

private:
    pid_t pid_ = -1;
    int port_ = 0;
    std::string error_;
};

}  // namespace sim
