#pragma once
// The accessibility choices of the settings window that are not sound: reduced motion and
// keeping timed windows open. Both are saved; reduced motion is also handed to the interface's
// tweens, which cannot see the save.
class AccessSettings {
public:
    static bool ReducedMotion();
    // Saves the choice and applies it to every tween from the next frame.
    static void SetReducedMotion(bool on);
    // Windows that would close themselves on a timer wait for the player instead.
    static bool KeepWindowsOpen();
    static void SetKeepWindowsOpen(bool on);
    // Hands the saved reduced-motion choice to the interface; once the store is open.
    static void Apply();
};
