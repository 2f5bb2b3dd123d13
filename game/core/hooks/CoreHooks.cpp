/*
 * Forwards the static window shortcuts to the installed opener, fetched from its hook on each
 * call, so a replaced or emptied slot takes effect at once.
 */
#include "game/core/hooks/CoreHooks.h"

#include "game/core/Debugger.h"

#include <string>

void WindowOpener::Show(WindowID windowID, std::shared_ptr<BaseWindowContextData> contextData) {
    WindowOpener* opener = CoreHooks::windowOpener.get();
    if (!opener) {
        Debugger::LogError(std::string("no window opener installed; window ") + WindowIDName(windowID) +
                           " not shown");
        return;
    }
    opener->ShowWindow(windowID, std::move(contextData));
}

// False also means that no opener is installed; nothing is logged to tell the two apart.
bool WindowOpener::IsShowing(WindowID windowID) {
    const WindowOpener* opener = CoreHooks::windowOpener.get();
    return opener && opener->HasShowWindow(windowID);
}

bool WindowOpener::IsVisible(WindowID windowID) {
    const WindowOpener* opener = CoreHooks::windowOpener.get();
    return opener && opener->IsOnScreen(windowID);
}
