#pragma once
// What the network layer asks of the layers above it. Every slot is installed by the boot's
// InstallLayerHooks (game/app/boot/LayerHooks.cpp); a start with one left empty fails.
#include "game/core/hooks/Hook.h"

class LoginModel;

// What the login answer configures above the server layer: the event-report queue, then the
// ads. Called with the new login data just before LoginSuccessAction.
class LoginConfigApplier {
public:
    virtual ~LoginConfigApplier() = default;
    virtual void ApplyLoginConfig(const LoginModel& model) = 0;
};

namespace NetworkHooks {

inline constinit Hook<LoginConfigApplier> loginConfigApplier{"LoginConfigApplier (game/network)"};

// Every slot above, for the boot check.
inline constexpr const HookSlot* all[] = {&loginConfigApplier};

}  // namespace NetworkHooks
