#pragma once
// Every process-wide instance registers how to drop itself, so that one call gives each test a
// fresh process without restarting it.
#include <functional>

namespace engine {

class ResetRegistry {
public:
    // Registers a reset action; actions run newest first, like destructors.
    static void Add(std::function<void()> reset);
    // Runs and forgets every registered action.
    static void ResetAll();
};

}  // namespace engine
