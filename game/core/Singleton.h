#pragma once
// Process-wide plain objects, created on first use under a per-type lock. A constructor that
// throws leaves no instance; the next access tries again. ResetRegistry::ResetAll drops them.
#include "engine/core/ResetRegistry.h"

#include <memory>
#include <mutex>

template <typename T>
class Singleton {
public:
    static T& Instance() {
        std::lock_guard lock(_lock);
        if (!_instance) {
            _instance = std::make_unique<T>();
            engine::ResetRegistry::Add([] {
                std::lock_guard relock(_lock);
                _instance.reset();
            });
        }
        return *_instance;
    }

    static bool HasInstance() {
        std::lock_guard lock(_lock);
        return _instance != nullptr;
    }

    virtual ~Singleton() = default;
    // Present for subclasses; the base never calls it.
    virtual void OnStart() {}

protected:
    Singleton() = default;

private:
    static inline std::mutex _lock;
    static inline std::unique_ptr<T> _instance;
};
