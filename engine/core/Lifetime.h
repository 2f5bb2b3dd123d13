#pragma once
// Weak references to scene objects and components: a WeakRef reads as empty once the engine has
// destroyed what it points to, so a cached pointer can never be used after destruction.
#include <memory>

namespace engine {

class Lifetime {
public:
    Lifetime() : token_(std::make_shared<char>(0)) {}
    Lifetime(const Lifetime&) : token_(std::make_shared<char>(0)) {}
    Lifetime& operator=(const Lifetime&) { return *this; }
    // Ends the life: every WeakRef to the owner reads as empty from now on.
    void End() { token_.reset(); }
    bool alive() const { return token_ != nullptr; }
    std::weak_ptr<char> Watch() const { return token_; }

private:
    std::shared_ptr<char> token_;
};

template <typename T>
class WeakRef {
public:
    WeakRef() = default;
    WeakRef(T* target) : target_(target), watch_(target ? target->lifetime().Watch() : std::weak_ptr<char>{}) {}
    T* get() const { return watch_.expired() ? nullptr : target_; }
    T* operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }
    void reset() { *this = WeakRef(); }

private:
    T* target_ = nullptr;
    std::weak_ptr<char> watch_;
};

}  // namespace engine
