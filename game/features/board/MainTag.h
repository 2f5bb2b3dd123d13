#pragma once
// The tags of the board's drop targets: what a dish dropped on an object means.
namespace MainTag {
inline constexpr const char* Untagged = "Untagged";
// The background of an empty plate.
inline constexpr const char* Plate = "plate";
// The grab area of a dish.
inline constexpr const char* Food = "food";
// The trash can.
inline constexpr const char* Trash = "trash";
}  // namespace MainTag
