#pragma once
// The one way the game opens and closes windows: by WindowID, with an optional context record.
// It plays the open and close sounds, reports page views and announces every show and close on
// the bus (OnWindowShow / OnWindowClose with the WindowID).
#include "game/core/hooks/CoreHooks.h"
#include "game/core/windows/BaseWindowContextData.h"
#include "game/core/windows/WindowID.h"

#include <array>
#include <memory>

class GameUIUtils {
public:
    // Windows that open without the open sound / close without the close sound.
    static constexpr std::array<WindowID, 5> dontPlayMusicWhenOpenWindow = {
        WindowID::Loading, WindowID::MainView, WindowID::HintView, WindowID::CurrencyAnimView, WindowID::OfflineView};
    static constexpr std::array<WindowID, 4> dontPlayMusicWhenCloseWindow = {
        WindowID::Loading, WindowID::MainView, WindowID::HintView, WindowID::CurrencyAnimView};

    // Reports the page view, plays the open sound (unless listed), then ToShowWindow.
    static void ShowWindow(WindowID windowID, std::shared_ptr<BaseWindowContextData> contextData = nullptr);
    // Asks the manager to show the window and posts OnWindowShow (even when it was ignored).
    static void ToShowWindow(WindowID windowID, std::shared_ptr<BaseWindowContextData> contextData = nullptr);
    // Closes a shown window: close sound (unless listed), the manager's close, OnWindowClose.
    static void CloseWindow(WindowID windowID);
    static bool HasShowWindow(WindowID windowID);
    // Puts the other shown windows of a shown window's layer back on top of it (its mask must
    // not cover a window that was open before it).
    static void RaiseShownWindowsAbove(WindowID windowID);

    // The back key (Escape): the window manager's back sequence first; when it has nothing to go
    // back to, the top pop-up is closed through its own close button, as a tap on it would. A
    // pop-up without one (a warning, the guide) waits for its answer.
    static void OnBackKey();
    // Name of the close button the back key presses.
    static constexpr const char* CLOSE_BUTTON = "CloseBtn";

    // Analytics hook: the "open_page" event with "window_name" = the ID's name.
    static void ReportPageView(WindowID windowID);
};

// The opener the layers below the windows use: it forwards to GameUIUtils. Installed once at boot.
void InstallGameUIWindowOpener();
