#pragma once
// The fonts the renderer draws with, opened through SDL2_ttf on first use and kept per size:
// "Default" and "Bold" (DejaVu Sans) for labels, and the colour emoji font for dish and icon art.
// Needs TTF_Init (the render system does it); everything here runs on the main thread.
#include <map>
#include <string>
#include <utility>

typedef struct _TTF_Font TTF_Font;

namespace engine {

class FontLibrary {
public:
    // The only size the colour emoji font has bitmaps for.
    static constexpr int kEmojiSize = 109;

    // The label font `name` ("Default", "Bold"; anything else falls back to "Default") at `size`
    // pixels, or none when the font file cannot be opened (logged once).
    static TTF_Font* Get(const std::string& name, int size);
    // The colour emoji font at its bitmap size, or none.
    static TTF_Font* Emoji();
    // Closes every font (before TTF_Quit).
    static void CloseAll();

    // Font files; overridable for tests or other systems.
    static std::string PathFor(const std::string& name);

private:
    static std::map<std::pair<std::string, int>, TTF_Font*>& Fonts();
};

}  // namespace engine
