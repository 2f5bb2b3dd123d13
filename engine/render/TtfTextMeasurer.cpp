#include "engine/render/TtfTextMeasurer.h"

#include "engine/render/FontLibrary.h"
#include "engine/sdl/SdlApi.h"


namespace engine {

float TtfTextMeasurer::Width(const std::string& utf8, int fontSize) const {
    if (utf8.empty()) return 0;
    // Labels ask by size only; "Default" and "Bold" differ by a few percent, and the wider one
    // keeps bold text inside its box.
    TTF_Font* font = FontLibrary::Get("Bold", fontSize);
    int w = 0, h = 0;
    if (!font || Ttf().TTF_SizeUTF8(font, utf8.c_str(), &w, &h) != 0) {
        return 0.55f * static_cast<float>(fontSize) * static_cast<float>(utf8.size());
    }
    return static_cast<float>(w);
}

}  // namespace engine
