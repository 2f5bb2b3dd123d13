#pragma once
// The named sounds of the game. The value is what the clip list in the scene data refers to.
#include <optional>
#include <string_view>

enum class MusicName {
    Bgm = 0,           // background music, looping
    ClickBtn = 1,      // a button is pressed
    CloseWindow = 2,   // a window closes
    DragFood = 3,      // a dish is picked up
    MergeFood = 4,     // two dishes merge
    OpenBox = 5,       // a delivery box opens
    OpenWindow = 6,    // a window opens
    SpinDone = 7,      // the lucky wheel stops
    UnlockNewFood = 8, // the unlock dialog of a new dish opens
    H5BG = 9,          // no use in the game
};

// "ClickBtn" for MusicName::ClickBtn.
std::string_view MusicNameText(MusicName name);
// The member named `text`, if any.
std::optional<MusicName> ParseMusicName(std::string_view text);
