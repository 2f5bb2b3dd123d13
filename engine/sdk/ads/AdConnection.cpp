/*
 * Ends a handler's connection at most once, however often Disconnect is called.
 */
#include "engine/sdk/ads/AdConnection.h"

namespace engine {

AdConnection& AdConnection::operator=(AdConnection&& other) noexcept {
    if (this != &other) {
        // Ends the connection held so far before taking over the other one.
        Disconnect();
        disconnect_ = std::move(other.disconnect_);
        other.disconnect_ = nullptr;
    }
    return *this;
}

void AdConnection::Disconnect() {
    if (!disconnect_) return;
    // Emptied before the call, so a nested Disconnect returns at once.
    auto disconnect = std::move(disconnect_);
    disconnect_ = nullptr;
    disconnect();
}

}  // namespace engine
