#pragma once
// The board layout, the resource "Config/PlatesPosConfig": one entry per plate. The file is a
// JSON object {"platePosModels": [{"Name": "0", "PositonX": -320, "PositonY": 560}, ...]}.
#include "game/config/PlatePosModel.h"

#include <optional>
#include <string>
#include <vector>

class PlatePosConfig {
public:
    // Resource path of the layout.
    static constexpr const char* Path = "Config/PlatesPosConfig";

    // The plates in file order.
    std::vector<PlatePosModel> platePosModels;

    // Reads the layout resource; none (and a log line saying why) when it is missing or malformed.
    static std::optional<PlatePosConfig> Load();
    // Reads a layout from JSON text; none (and a log line) when it is malformed.
    static std::optional<PlatePosConfig> Parse(const std::string& text);
};
