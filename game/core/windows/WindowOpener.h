#pragma once
// How code below the window manager (managers, the ad helper) opens a window: by WindowID, with
// an optional context record, exactly as GameUIUtils does. The window layer installs the real
// opener once per process; until then a request is logged and dropped.
#include "game/core/windows/BaseWindowContextData.h"
#include "game/core/windows/WindowID.h"

#include <memory>

class WindowOpener {
public:
    virtual ~WindowOpener() = default;

    // Same contract as GameUIUtils::ShowWindow / HasShowWindow.
    virtual void ShowWindow(WindowID windowID, std::shared_ptr<BaseWindowContextData> contextData) = 0;
    virtual bool HasShowWindow(WindowID windowID) const = 0;
    // Shown, or still on screen while it closes (a fade-out).
    virtual bool IsOnScreen(WindowID windowID) const { return HasShowWindow(windowID); }

    // The process-wide opener; the caller keeps it alive. nullptr removes it.
    static void Install(WindowOpener* opener);
    // Shortcuts over the installed opener.
    static void Show(WindowID windowID, std::shared_ptr<BaseWindowContextData> contextData = nullptr);
    static bool IsShowing(WindowID windowID);
    static bool IsVisible(WindowID windowID);
};
