#pragma once
// A hook: how a lower layer has something done that an upper layer owns, without including it.
// The lower layer declares the interface and its slot in the layer's hooks header and calls
// through the slot; the boot installs every implementation once per process and refuses to start
// while a slot is empty. Wiring, not state: the per-test reset leaves the slots alone.
#include <string_view>

// What the boot check reads of a slot, whatever its interface.
class HookSlot {
public:
    constexpr explicit HookSlot(const char* name) : name_(name) {}
    HookSlot(const HookSlot&) = delete;
    HookSlot& operator=(const HookSlot&) = delete;

    // "Interface (layer folder)", for the start-up error.
    std::string_view name() const { return name_; }
    bool installed() const { return impl_ != nullptr; }

protected:
    const char* name_;
    void* impl_ = nullptr;
};

template <class Interface>
class Hook : public HookSlot {
public:
    using HookSlot::HookSlot;

    // The implementation lives for the process; nullptr empties the slot.
    void Install(Interface* impl) { impl_ = impl; }
    // The installed implementation, nullptr while the slot is empty (a tool or test that does
    // not boot the game).
    Interface* get() const { return static_cast<Interface*>(impl_); }
};
