#pragma once
// Records what the game posts on the bus, for tests of the managers. Listen again after a
// restart: a fresh process has a fresh bus.
#include "game/core/message/MessageManager.h"

#include <initializer_list>
#include <vector>

namespace testing_support {

class BusRecorder {
public:
    BusRecorder(std::initializer_list<Message::MessageName> names) : names_(names) { Listen(); }
    ~BusRecorder() { Stop(); }
    BusRecorder(const BusRecorder&) = delete;
    BusRecorder& operator=(const BusRecorder&) = delete;

    void Listen() {
        for (auto name : names_) Message::MessageManager::Instance().RegisterMessage(name, Delegate());
    }
    void Stop() {
        for (auto name : names_) Message::MessageManager::Instance().RemoveMessageListener(name, Delegate());
    }

    // Every recorded post of `name`, oldest first.
    std::vector<Message::MessageBody> Of(Message::MessageName name) const {
        std::vector<Message::MessageBody> out;
        for (const auto& body : bodies_) {
            if (body.name == name) out.push_back(body);
        }
        return out;
    }
    std::size_t Count(Message::MessageName name) const { return Of(name).size(); }
    const std::vector<Message::MessageBody>& All() const { return bodies_; }
    void Clear() { bodies_.clear(); }

private:
    Message::MessageDelegate Delegate() {
        return Message::MessageDelegate::Make(this, &names_, [this](const Message::MessageBody& body) { bodies_.push_back(body); });
    }

    std::vector<Message::MessageName> names_;
    std::vector<Message::MessageBody> bodies_;
};

}  // namespace testing_support
