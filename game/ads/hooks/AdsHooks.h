#pragma once
// What the ads layer asks of the layers above it. Every slot is installed by the boot's
// InstallLayerHooks (game/app/boot/LayerHooks.cpp); a start with one left empty fails.
#include "game/core/hooks/Hook.h"

// Counts one watched video for the daily challenges and achievements (which raises the lifetime
// count too). Implemented over the task manager.
class VideoWatchCounter {
public:
    virtual ~VideoWatchCounter() = default;
    // False while the challenges do not exist yet; the ad helper then keeps the lifetime count.
    virtual bool CountVideoWatch() = 0;
};

namespace AdsHooks {

inline constinit Hook<VideoWatchCounter> videoWatchCounter{"VideoWatchCounter (game/ads)"};

// Every slot above, for the boot check.
inline constexpr const HookSlot* all[] = {&videoWatchCounter};

}  // namespace AdsHooks
