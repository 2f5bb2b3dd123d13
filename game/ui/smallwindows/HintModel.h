#pragma once
// Context of the toast hint: the text it shows.
#include "game/core/windows/BaseWindowContextData.h"

#include <string>

class HintModel : public BaseWindowContextData {
public:
    HintModel() = default;
    explicit HintModel(std::string text) : HintStr(std::move(text)) {}

    // The text to show.
    std::string HintStr;
};
