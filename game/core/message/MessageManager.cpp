/*
 * Keeps one immutable listener list per message name and delivers posts by direct calls on the
 * poster's stack. Registering or removing builds a changed copy and swaps the slot's pointer, so a
 * running Dispatch is undisturbed. A null slot means no listeners; both SendMessage forms test for
 * it before they build a MessageBody.
 */
#include "game/core/message/MessageManager.h"

namespace Message {

const std::shared_ptr<MessageArgs>& MessageArgs::Empty() {
    static const std::shared_ptr<MessageArgs> empty = std::make_shared<MessageArgs>();
    return empty;
}

std::shared_ptr<MessageArgs> MessageBody::Args() const {
    if (param && !param->empty()) {
        // The pointer form of any_cast yields null on a type mismatch instead of throwing. A null
        // MessageArgs pointer stored here still matches and comes back as null.
        if (auto* args = std::any_cast<std::shared_ptr<MessageArgs>>(&param->front())) return *args;
    }
    return MessageArgs::Empty();
}

void MessageManager::RegisterMessage(MessageName messageKey, const MessageDelegate& listener) {
    auto& slot = messageListeners[static_cast<std::size_t>(messageKey)];
    auto next = slot ? std::make_shared<ListenerList>(*slot) : std::make_shared<ListenerList>();
    next->push_back(listener);
    slot = std::move(next);
}

void MessageManager::RemoveMessageListener(MessageName messageKey, const MessageDelegate& listener) {
    auto& slot = messageListeners[static_cast<std::size_t>(messageKey)];
    if (!slot) return;
    // Searching backwards takes the newest duplicate first: removing A from A, B, A leaves A, B.
    for (std::size_t i = slot->size(); i-- > 0;) {
        if ((*slot)[i] == listener) {
            auto next = std::make_shared<ListenerList>(*slot);
            next->erase(next->begin() + static_cast<std::ptrdiff_t>(i));
            if (next->empty()) {
                // An emptied list becomes a null slot, because HasMessageListener tests only the
                // pointer.
                slot.reset();
            } else {
                slot = std::move(next);
            }
            return;
        }
    }
}

void MessageManager::RemoveMessageListener(MessageName messageKey) {
    messageListeners[static_cast<std::size_t>(messageKey)].reset();
}

bool MessageManager::HasMessageListener(MessageName eventKey) const {
    return messageListeners[static_cast<std::size_t>(eventKey)] != nullptr;
}

std::size_t MessageManager::ListenerCount(MessageName messageKey) const {
    const auto& slot = messageListeners[static_cast<std::size_t>(messageKey)];
    return slot ? slot->size() : 0;
}

void MessageManager::SendMessage(MessageName messageKey, MessageParams param) {
    if (!messageListeners[static_cast<std::size_t>(messageKey)]) return;
    // Most posts carry no arguments; they share one empty list instead of allocating.
    static const std::shared_ptr<const MessageParams> kNoParams = std::make_shared<const MessageParams>();
    MessageBody body;
    body.param = param.empty() ? kNoParams : std::make_shared<const MessageParams>(std::move(param));
    body.name = messageKey;
    Dispatch(messageKey, body);
}

void MessageManager::SendMessage(MessageName messageKey, engine::GameObject* sender, std::shared_ptr<MessageArgs> args) {
    if (!messageListeners[static_cast<std::size_t>(messageKey)]) return;
    MessageBody body;
    body.sender = sender;
    // Wrapped as the single element, where Args() looks for it; Count() is 1 even when args is
    // null.
    body.param = std::make_shared<const MessageParams>(MessageParams{std::any(std::move(args))});
    body.name = messageKey;
    Dispatch(messageKey, body);
}

void MessageManager::Dispatch(MessageName messageKey, MessageBody& body) {
    // Holding the pointer keeps the list alive while listeners register or remove; one removed
    // mid-post is still called. The slot must not be null here.
    const std::shared_ptr<const ListenerList> snapshot = messageListeners[static_cast<std::size_t>(messageKey)];
    for (const auto& listener : *snapshot) listener(body);
}

}  // namespace Message
