#pragma once
// A bus listener with an identity: two delegates are the same listener when they name the same
// object and the same operation, so a view can remove exactly what it registered.
#include "game/core/message/MessageBody.h"

#include <cstring>
#include <functional>
#include <typeindex>

namespace Message {

class MessageDelegate {
public:
    MessageDelegate() = default;

    // A member function of `object`.
    template <typename T>
    static MessageDelegate Bind(T* object, void (T::*method)(const MessageBody&)) {
        MessageDelegate d;
        d.object_ = object;
        d.operationType_ = std::type_index(typeid(method));
        static_assert(sizeof(method) <= sizeof(d.operation_));
        std::memcpy(d.operation_, &method, sizeof(method));
        d.call_ = [object, method](const MessageBody& body) { (object->*method)(body); };
        return d;
    }

    // A free function.
    static MessageDelegate Function(void (*fn)(const MessageBody&)) {
        MessageDelegate d;
        d.object_ = nullptr;
        d.operationType_ = std::type_index(typeid(fn));
        std::memcpy(d.operation_, &fn, sizeof(fn));
        d.call_ = [fn](const MessageBody& body) { fn(body); };
        return d;
    }

    // Any callable, identified by (`owner`, `key`): register and remove with the same pair.
    static MessageDelegate Make(const void* owner, const void* key, std::function<void(const MessageBody&)> fn) {
        MessageDelegate d;
        d.object_ = owner;
        d.operationType_ = std::type_index(typeid(void));
        std::memcpy(d.operation_, &key, sizeof(key));
        d.call_ = std::move(fn);
        return d;
    }

    void operator()(const MessageBody& body) const { call_(body); }
    explicit operator bool() const { return static_cast<bool>(call_); }

    bool operator==(const MessageDelegate& other) const {
        return object_ == other.object_ && operationType_ == other.operationType_ &&
               std::memcmp(operation_, other.operation_, sizeof(operation_)) == 0;
    }

private:
    const void* object_ = nullptr;
    std::type_index operationType_ = std::type_index(typeid(void));
    alignas(void*) unsigned char operation_[2 * sizeof(void*)] = {};
    std::function<void(const MessageBody&)> call_;
};

}  // namespace Message
