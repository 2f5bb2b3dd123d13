#pragma once
// Shows the toast hint from anywhere in the game.
#include <string>

class HintHelper {
public:
    // Shows `hintStr` as a toast; a hint already on screen is replaced at once.
    static void ShowHintView(const std::string& hintStr);
    // The same, up for `seconds` (a notice the player must have time to read).
    static void ShowHintView(const std::string& hintStr, double seconds);
};
