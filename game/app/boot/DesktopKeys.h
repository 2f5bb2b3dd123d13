#pragma once
// What the desktop's shortcut keys do in the game: M turns music and sound off together (or
// both back on), the same saved switches the settings window flips; F11 and Alt+Enter switch
// full screen. The first use of each key shows a hint saying what it does, once per player.

class DesktopKeys {
public:
    // Installs both handlers into the engine's event system (process-wide wiring).
    static void Install();
    // The key actions themselves (what the handlers call).
    static void OnMuteKey();
    static void OnFullScreenKey();
};
