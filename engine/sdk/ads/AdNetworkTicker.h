#pragma once
// Gives the simulated ad network its frames: a hidden object that survives scene loads and calls
// the network once per frame.
#include "engine/core/Component.h"

#include <functional>

namespace engine {

class AdNetworkTicker : public Component {
public:
    // What runs every frame; cleared by a network that goes away.
    std::function<void()> onFrame;

protected:
    void Update() override;
};

}  // namespace engine
