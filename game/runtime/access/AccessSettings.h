#pragma once
// The accessibility choices of the settings window that are not sound: reduced motion, keeping
// timed windows open and the text size. All are saved; reduced motion and the text size are also
// handed to the interface (its tweens and labels), which cannot see the save.
#include <array>

class AccessSettings {
public:
    static bool ReducedMotion();
    // Saves the choice and applies it to every tween from the next frame.
    static void SetReducedMotion(bool on);
    // Windows that would close themselves on a timer wait for the player instead.
    static bool KeepWindowsOpen();
    static void SetKeepWindowsOpen(bool on);
    // The text sizes offered, in percent of the designed size, smallest first.
    static constexpr std::array<int, 3> kTextScales{100, 125, 150};
    static bool IsTextScale(int percent);
    // The saved text size; a stored value that is not one of kTextScales reads as 100.
    static int TextScale();
    // Saves the size (one of kTextScales) and applies it to every label from the next frame.
    static void SetTextScale(int percent);
    // The size `steps` places up (or down) the list from the current one, held at its ends.
    static int StepTextScale(int steps);
    // Hands the saved reduced-motion and text-size choices to the interface; once the store is open.
    static void Apply();
};
