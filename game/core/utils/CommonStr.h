#pragma once
// Display texts shared by several windows; "{0}" is filled in by the caller (fmt::format).
// The bracketed hex codes are the label's inline colour markup; "[-]" ends a colour.
#include <string_view>

class CommonStr {
public:
    // Unlock level on a feature button.
    static constexpr std::string_view LevelLowerCaseStr = "lv.{0}";
    // Level text of the level-up dialog.
    static constexpr std::string_view LevelUpperCaseStr = "Lv.{0}";
    // Remaining spins of the lucky wheel.
    static constexpr std::string_view SpinRemainingTimesStr = "[D5D5D5]Remaining Times :[-][74FD2E] {0}[-]";
    // A wheel prize given as minutes of income.
    static constexpr std::string_view SpinItemMoneyDes = "x{0} min";
    // An online-reward time.
    static constexpr std::string_view OnlineTime = "{0}min";
};
