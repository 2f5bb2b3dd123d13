#pragma once
// How a failed exchange with the server ended.
#include <cstdint>

enum class ErrorState : std::int32_t { Unknown = 0, Error = 1, Aborted = 2, ConnectionTimedOut = 3, TimedOut = 4 };

// The member's name as written above ("ConnectionTimedOut").
inline const char* ToString(ErrorState state) {
    switch (state) {
        case ErrorState::Unknown: return "Unknown";
        case ErrorState::Error: return "Error";
        case ErrorState::Aborted: return "Aborted";
        case ErrorState::ConnectionTimedOut: return "ConnectionTimedOut";
        case ErrorState::TimedOut: return "TimedOut";
    }
    return "Unknown";
}
