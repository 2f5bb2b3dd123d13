#pragma once
// One handler's place in an ad event list. It leaves the list when the connection ends (or on
// Disconnect), so an ad object that goes away stops hearing the network. Move-only.
#include <functional>

namespace engine {

class AdConnection {
public:
    AdConnection() = default;
    explicit AdConnection(std::function<void()> disconnect) : disconnect_(std::move(disconnect)) {}
    AdConnection(AdConnection&& other) noexcept : disconnect_(std::move(other.disconnect_)) { other.disconnect_ = nullptr; }
    AdConnection& operator=(AdConnection&& other) noexcept;
    AdConnection(const AdConnection&) = delete;
    AdConnection& operator=(const AdConnection&) = delete;
    ~AdConnection() { Disconnect(); }

    // Removes the handler now; safe to call twice, and after the event list is gone.
    void Disconnect();
    bool connected() const { return static_cast<bool>(disconnect_); }

private:
    std::function<void()> disconnect_;
};

}  // namespace engine
