/*
 * Tells the server's time from three atomics: a frozen value wins, otherwise the offset is added
 * to the system clock.
 */
#include "server/ServerClock.h"

#include <chrono>

namespace devserver {

std::int64_t ServerClock::NowMs() const {
    if (frozen_.load()) return frozenMs_.load();
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    return std::chrono::duration_cast<std::chrono::milliseconds>(now).count() + offsetMs_.load();
}

void ServerClock::Freeze(std::int64_t epochMs) {
    // The time is stored before the flag, so a reader that sees the clock become frozen finds the
    // new value.
    frozenMs_.store(epochMs);
    frozen_.store(true);
}

void ServerClock::SetOffset(std::int64_t offsetMs) {
    offsetMs_.store(offsetMs);
    frozen_.store(false);
}

void ServerClock::UseRealTime() { SetOffset(0); }

}  // namespace devserver
