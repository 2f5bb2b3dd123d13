/*
 * Holds the process's one ad network in a function-local slot, filled by Install or, on first use,
 * with the simulated network. Both routes register one reset callback that empties the slot.
 */
#include "engine/sdk/ads/AdNetwork.h"

#include "engine/core/ResetRegistry.h"
#include "engine/sdk/ads/SimulatedAdNetwork.h"

namespace engine {
namespace {

std::unique_ptr<AdNetwork>& Slot() {
    static std::unique_ptr<AdNetwork> network;
    return network;
}

bool& ResetRegistered() {
    static bool registered = false;
    return registered;
}

void EnsureReset() {
    if (ResetRegistered()) return;
    ResetRegistered() = true;
    ResetRegistry::Add([] {
        Slot().reset();
        // Lets the next network register its reset again.
        ResetRegistered() = false;
    });
}

}  // namespace

AdNetwork& AdNetwork::Current() {
    if (!Slot()) {
        Slot() = std::make_unique<SimulatedAdNetwork>();
        EnsureReset();
    }
    return *Slot();
}

void AdNetwork::Install(std::unique_ptr<AdNetwork> network) {
    // Destroys the previous network. A null pointer leaves the slot empty, and Current then makes
    // a simulated network.
    Slot() = std::move(network);
    EnsureReset();
}

}  // namespace engine
