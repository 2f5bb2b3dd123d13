#pragma once
// What the core layer asks of the layers above it. Every slot is installed by the boot's
// InstallLayerHooks (game/app/boot/LayerHooks.cpp); a start with one left empty fails.
#include "game/core/hooks/Hook.h"
#include "game/core/windows/BaseWindowContextData.h"
#include "game/core/windows/WindowID.h"

#include <memory>
#include <string>

// Opens windows for the code below the window manager (managers, the ad helper): by WindowID,
// with an optional context record, exactly as GameUIUtils does. Implemented by the window layer.
class WindowOpener {
public:
    virtual ~WindowOpener() = default;

    // Same contract as GameUIUtils::ShowWindow / HasShowWindow.
    virtual void ShowWindow(WindowID windowID, std::shared_ptr<BaseWindowContextData> contextData) = 0;
    virtual bool HasShowWindow(WindowID windowID) const = 0;
    // Shown, or still on screen while it closes (a fade-out).
    virtual bool IsOnScreen(WindowID windowID) const { return HasShowWindow(windowID); }

    // Shortcuts over the installed opener; with none (no boot) a window is not shown, and logged.
    static void Show(WindowID windowID, std::shared_ptr<BaseWindowContextData> contextData = nullptr);
    static bool IsShowing(WindowID windowID);
    static bool IsVisible(WindowID windowID);
};

// The suffix a BigNumber prints after its mantissa for a count of units ("K" for 1); empty for
// none. Implemented by the config layer from the unit table.
class UnitSuffixes {
public:
    virtual ~UnitSuffixes() = default;
    virtual std::string UnitSuffix(int unitCount) const = 0;
};

namespace CoreHooks {

inline constinit Hook<WindowOpener> windowOpener{"WindowOpener (game/core)"};
inline constinit Hook<UnitSuffixes> unitSuffixes{"UnitSuffixes (game/core)"};

// Every slot above, for the boot check.
inline constexpr const HookSlot* all[] = {&windowOpener, &unitSuffixes};

}  // namespace CoreHooks
