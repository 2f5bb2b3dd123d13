/*
 * Opens fonts on demand and keeps the handles in one process-wide map keyed by face and size,
 * which Get fills and CloseAll empties; the map owns them, so callers must not close one.
 */
#include "engine/render/FontLibrary.h"

#include "engine/core/Log.h"
#include "engine/sdl/SdlApi.h"


#include <set>

namespace engine {

std::map<std::pair<std::string, int>, TTF_Font*>& FontLibrary::Fonts() {
    static std::map<std::pair<std::string, int>, TTF_Font*> fonts;
    return fonts;
}

std::string FontLibrary::PathFor(const std::string& name) {
    if (name == "Emoji") return "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf";
    if (name == "Bold") return "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
    return "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
}

TTF_Font* FontLibrary::Get(const std::string& name, int size) {
    // Unknown names share the "Default" key, so "Title" and "Default" at size 20 use one handle.
    const std::string key = (name == "Bold" || name == "Emoji") ? name : "Default";
    if (size < 1) size = 1;
    auto& fonts = Fonts();
    auto it = fonts.find({key, size});
    if (it != fonts.end()) return it->second;
    // Returns without storing, so a later Get can still open the font once TTF is running.
    if (!Ttf().TTF_WasInit()) return nullptr;
    TTF_Font* font = Ttf().TTF_OpenFont(PathFor(key).c_str(), size);
    if (!font) {
        // One line per font file, not one per size or per frame.
        static std::set<std::string> reported;
        if (reported.insert(key).second) {
            Log::Error("font '" + key + "' (" + PathFor(key) + ") cannot be opened: " + Sdl().SDL_GetError());
        }
    }
    // A failed open is stored as null too, so the file is not tried again until CloseAll.
    fonts[{key, size}] = font;
    return font;
}

TTF_Font* FontLibrary::Emoji() { return Get("Emoji", kEmojiSize); }

void FontLibrary::CloseAll() {
    for (auto& [key, font] : Fonts()) {
        if (font) Ttf().TTF_CloseFont(font);
    }
    Fonts().clear();
}

}  // namespace engine
