#pragma once
// The synchronous publish/subscribe bus. Managers post, views listen. A post reaches the
// listeners registered when it started, in registration order; a listener that throws ends the
// post and the exception reaches the poster. Main thread only (creation is locked).
#include "game/core/Singleton.h"
#include "game/core/message/MessageDelegate.h"

#include <array>
#include <memory>
#include <vector>

namespace Message {

class MessageManager : public Singleton<MessageManager> {
public:
    void RegisterMessage(MessageName messageKey, const MessageDelegate& listener);
    // Removes the last registration equal to `listener`; unknown listeners are ignored.
    void RemoveMessageListener(MessageName messageKey, const MessageDelegate& listener);
    // Removes the name and all its listeners.
    void RemoveMessageListener(MessageName messageKey);
    bool HasMessageListener(MessageName eventKey) const;
    std::size_t ListenerCount(MessageName messageKey) const;

    void SendMessage(MessageName messageKey, MessageParams param = {});
    void SendMessage(MessageName messageKey, engine::GameObject* sender, std::shared_ptr<MessageArgs> args);

private:
    using ListenerList = std::vector<MessageDelegate>;
    void Dispatch(MessageName messageKey, MessageBody& body);
    // Copy-on-write lists: a post holds the list it started with, so registrations made during
    // the post change later posts only.
    std::array<std::shared_ptr<const ListenerList>, kMessageNameCount> messageListeners;
};

}  // namespace Message
