#pragma once
// The server's clock: real UTC time, shifted or frozen by tests. Safe on any thread.
#include <atomic>
#include <cstdint>

namespace devserver {

class ServerClock {
public:
    // Milliseconds since 1970-01-01 00:00 UTC as the server sees them.
    std::int64_t NowMs() const;
    // From now on the clock reads `epochMs` until told otherwise.
    void Freeze(std::int64_t epochMs);
    // From now on the clock reads real time plus `offsetMs`.
    void SetOffset(std::int64_t offsetMs);
    // Back to plain real time.
    void UseRealTime();

private:
    std::atomic<bool> frozen_{false};
    std::atomic<std::int64_t> frozenMs_{0};
    std::atomic<std::int64_t> offsetMs_{0};
};

}  // namespace devserver
