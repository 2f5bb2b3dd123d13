/*
 * Translates sound names to text and back through one table, so both directions agree.
 */
#include "game/runtime/sound/MusicName.h"

#include <array>
#include <utility>

namespace {

// The table's size is written by hand: a new member needs its own row and a larger count, or it
// reads as "?" and cannot be parsed.
constexpr std::array<std::pair<MusicName, std::string_view>, 10> kNames = {{
    {MusicName::Bgm, "Bgm"},
    {MusicName::ClickBtn, "ClickBtn"},
    {MusicName::CloseWindow, "CloseWindow"},
    {MusicName::DragFood, "DragFood"},
    {MusicName::MergeFood, "MergeFood"},
    {MusicName::OpenBox, "OpenBox"},
    {MusicName::OpenWindow, "OpenWindow"},
    {MusicName::SpinDone, "SpinDone"},
    {MusicName::UnlockNewFood, "UnlockNewFood"},
    {MusicName::H5BG, "H5BG"},
}};

}  // namespace

std::string_view MusicNameText(MusicName name) {
    for (const auto& [member, text] : kNames)
        if (member == name) return text;
    return "?";
}

// The match is exact, including upper and lower case.
std::optional<MusicName> ParseMusicName(std::string_view text) {
    for (const auto& [member, name] : kNames)
        if (name == text) return member;
    return std::nullopt;
}
