#pragma once
// The handlers of one ad event, called in the order they connected. A handler may connect or
// disconnect handlers while the event runs: the ones disconnected are not called, the ones
// added hear the next emission only.
#include "engine/sdk/ads/AdConnection.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

template <typename... Args>
class AdSignal {
public:
    using Handler = std::function<void(Args...)>;

    AdSignal() = default;
    AdSignal(const AdSignal&) = delete;
    AdSignal& operator=(const AdSignal&) = delete;

    // Adds a handler; it stays until the returned connection ends.
    [[nodiscard]] AdConnection Connect(Handler handler) {
        const std::uint64_t id = slots_->nextId++;
        slots_->handlers.emplace_back(id, std::move(handler));
        std::weak_ptr<Slots> weak = slots_;
        return AdConnection([weak, id] {
            if (auto slots = weak.lock()) {
                std::erase_if(slots->handlers, [id](const auto& entry) { return entry.first == id; });
            }
        });
    }

    // Calls every connected handler.
    void Emit(Args... args) const {
        const auto snapshot = slots_->handlers;
        for (const auto& [id, handler] : snapshot) {
            if (!IsConnected(id) || !handler) continue;
            handler(args...);
        }
    }

    std::size_t size() const { return slots_->handlers.size(); }

private:
    struct Slots {
        std::vector<std::pair<std::uint64_t, Handler>> handlers;
        std::uint64_t nextId = 1;
    };

    bool IsConnected(std::uint64_t id) const {
        return std::any_of(slots_->handlers.begin(), slots_->handlers.end(), [id](const auto& e) { return e.first == id; });
    }

    std::shared_ptr<Slots> slots_ = std::make_shared<Slots>();
};

}  // namespace engine
