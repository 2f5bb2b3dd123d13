/*
 * Keeps a mutex-guarded list of reset callbacks and moves the whole list into a local before
 * running it backwards.
 */
#include "engine/core/ResetRegistry.h"

#include <mutex>
#include <vector>

namespace engine {
namespace {

std::mutex& RegistryMutex() {
    static std::mutex m;
    return m;
}

std::vector<std::function<void()>>& Actions() {
    static std::vector<std::function<void()>> actions;
    return actions;
}

}  // namespace

void ResetRegistry::Add(std::function<void()> reset) {
    std::lock_guard lock(RegistryMutex());
    Actions().push_back(std::move(reset));
}

void ResetRegistry::ResetAll() {
    std::vector<std::function<void()>> actions;
    {
        std::lock_guard lock(RegistryMutex());
        // Swapped out so the callbacks run unlocked: one that calls Add does not deadlock, and its
        // action waits for the next ResetAll.
        actions.swap(Actions());
    }
    for (auto it = actions.rbegin(); it != actions.rend(); ++it) (*it)();
}

}  // namespace engine
