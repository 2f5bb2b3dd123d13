#pragma once
// Text widths from the real label font (TTF_SizeUTF8), installed while a renderer is active so
// that wrapping and shrinking match what is drawn. Widths are in UI units: the font is opened at
// the label's font size in UI units, so no screen scale enters the layout.
#include "engine/ui/UILabel.h"

namespace engine {

class TtfTextMeasurer final : public TextMeasurer {
public:
    float Width(const std::string& utf8, int fontSize) const override;
};

}  // namespace engine
