#pragma once
// One posted message: its name, the arguments in order, and who sent it.
#include "game/core/message/MessageName.h"

#include <any>
#include <memory>
#include <vector>

namespace engine {
class GameObject;
}

namespace Message {

using MessageParams = std::vector<std::any>;

// The event-argument object of the sender form of SendMessage.
class MessageArgs {
public:
    MessageParams ParamArray;
    static const std::shared_ptr<MessageArgs>& Empty();
};

class MessageBody {
public:
    engine::GameObject* sender = nullptr;
    std::shared_ptr<const MessageParams> param;
    MessageName name{};

    // The first argument when it is a MessageArgs, otherwise the shared empty one.
    std::shared_ptr<MessageArgs> Args() const;

    std::size_t Count() const { return param ? param->size() : 0; }
    // Argument `index` as T. A wrong type is the listener's fault and throws std::bad_any_cast,
    // which reaches the poster like any listener exception.
    template <typename T>
    T Get(std::size_t index) const {
        return std::any_cast<T>(param->at(index));
    }
};

}  // namespace Message
