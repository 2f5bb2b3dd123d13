/*
 * Keeps a single non-owning pointer that the static shortcuts forward to; with none installed,
 * Show logs and drops the request, while both queries answer false.
 */
#include "game/core/windows/WindowOpener.h"

#include "game/core/Debugger.h"

#include <string>

namespace {
// Not owned: remove an opener with Install(nullptr) before it is destroyed, or the shortcuts would
// call through a dangling pointer.
WindowOpener* installed = nullptr;
}

void WindowOpener::Install(WindowOpener* opener) { installed = opener; }

void WindowOpener::Show(WindowID windowID, std::shared_ptr<BaseWindowContextData> contextData) {
    if (!installed) {
        Debugger::LogError(std::string("no window opener installed; window ") + WindowIDName(windowID) +
                           " not shown");
        return;
    }
    installed->ShowWindow(windowID, std::move(contextData));
}

bool WindowOpener::IsShowing(WindowID windowID) { return installed && installed->HasShowWindow(windowID); }
bool WindowOpener::IsVisible(WindowID windowID) { return installed && installed->IsOnScreen(windowID); }
