#pragma once
// A small subscriber list: the lower layers announce something (the app quits, focus changes)
// and the layers above decide what to do about it, so the announcer knows none of them.
// Main thread only.
#include <algorithm>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace engine {

template <typename... Args>
class Signal {
public:
    using Handler = std::function<void(Args...)>;
    // Names one subscription, so its subscriber can leave; 0 names none.
    using Token = std::uint64_t;

    Token Subscribe(Handler handler) {
        const Token token = nextToken_++;
        handlers_.emplace_back(token, std::move(handler));
        return token;
    }

    // Leaving twice, or with a token of no subscription, does nothing.
    void Unsubscribe(Token token) {
        std::erase_if(handlers_, [token](const auto& entry) { return entry.first == token; });
    }

    // Calls every subscriber in subscription order. A subscriber that leaves (or makes another
    // leave) while this runs is not called afterwards; one that joins waits for the next time.
    void Emit(Args... args) {
        if (handlers_.empty()) return;
        std::vector<Token> tokens;
        tokens.reserve(handlers_.size());
        for (const auto& entry : handlers_) tokens.push_back(entry.first);
        for (Token token : tokens) {
            auto it = std::find_if(handlers_.begin(), handlers_.end(),
                                   [token](const auto& entry) { return entry.first == token; });
            if (it == handlers_.end() || !it->second) continue;
            Handler handler = it->second;  // a copy: the list may change while it runs
            handler(args...);
        }
    }

    std::size_t subscriberCount() const { return handlers_.size(); }
    bool IsSubscribed(Token token) const {
        return std::any_of(handlers_.begin(), handlers_.end(), [token](const auto& entry) { return entry.first == token; });
    }

private:
    std::vector<std::pair<Token, Handler>> handlers_;
    Token nextToken_ = 1;
};

}  // namespace engine
