#pragma once
// Where one plate of the board stands, in UI reference units (1080 x 1920, origin at the centre,
// y up).
#include <string>

class PlatePosModel {
public:
    // Plate name, "0" to "14"; read as an integer it is the plate's position on the board.
    std::string Name;
    // Horizontal position of the plate's centre.
    int PositonX = 0;
    // Vertical position of the plate's centre.
    int PositonY = 0;

    bool operator==(const PlatePosModel&) const = default;
};
