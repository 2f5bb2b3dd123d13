#pragma once
// Context of the toast hint: the text it shows.
#include "game/core/windows/BaseWindowContextData.h"

#include <string>

class HintModel : public BaseWindowContextData {
public:
    HintModel() = default;
    explicit HintModel(std::string text, double seconds = 0) : HintStr(std::move(text)), showSeconds(seconds) {}

    // The text to show.
    std::string HintStr;
    // How long it stays up; 0 for the usual short toast.
    double showSeconds = 0;
};
