#include "engine/sdk/ads/AdNetworkTicker.h"

namespace engine {

void AdNetworkTicker::Update() {
    // Copied first: the frame's work may replace the network and with it this callback.
    auto frame = onFrame;
    if (frame) frame();
}

}  // namespace engine
