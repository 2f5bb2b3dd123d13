#pragma once
// Holds the one installed implementation of an SDK interface, made lazily as the local
// substitute and dropped by a process reset.
#include "engine/core/ResetRegistry.h"

#include <memory>

namespace engine {

template <typename Interface, typename Substitute>
class SdkSlot {
public:
    static Interface& Get() {
        if (!sdk()) Set(std::make_unique<Substitute>());
        return *sdk();
    }
    static void Set(std::unique_ptr<Interface> next) {
        if (!resetRegistered()) {
            resetRegistered() = true;
            ResetRegistry::Add([] {
                sdk().reset();
                resetRegistered() = false;
            });
        }
        sdk() = std::move(next);
    }

private:
    static std::unique_ptr<Interface>& sdk() {
        static std::unique_ptr<Interface> instance;
        return instance;
    }
    static bool& resetRegistered() {
        static bool registered = false;
        return registered;
    }
};

}  // namespace engine
