#pragma once
// Turns an atlas sprite's source (resources/Atlas/*.json) into pixels. A source is a list of
// layers drawn in order into a canvas of the sprite's natural size:
//
//   "source": { "emoji": "🍳" }                                  one emoji filling the sprite
//   "source": { "layers": [
//       { "shape": "roundrect", "radius": 28, "color": "FFE3C2", "color2": "F6C89A",
//         "rect": [0, 0, 200, 90], "inset": 4, "blur": 0, "stroke": 0, "offset": [0, 6] },
//       { "shape": "ellipse" | "polygon" | "star" | "line" | "rays", ... },
//       { "shape": "emoji", "emoji": "🪙", "rotate": 10 },
//       { "shape": "text", "text": "?", "font": "Bold", "color": "FFFFFF" } ] }
//
// Coordinates are sprite pixels, origin top left, y down. Colours are "RRGGBB" or "RRGGBBAA".
#include "engine/render/Canvas.h"

#include <nlohmann/json.hpp>

#include <list>
#include <map>
#include <string>
#include <vector>

struct SDL_Surface;

namespace engine {

struct SpriteData;

class SpriteRasterizer {
public:
    // A new ARGB8888 surface of the sprite at `scale` times its natural size (the caller frees
    // it), or none when the size is zero. Unknown layers are skipped with one log line.
    SDL_Surface* Rasterize(const SpriteData& sprite, float scale = 1);
    // Draws one layer into `canvas`, its coordinates multiplied by `scale`.
    void DrawLayer(Canvas& canvas, const nlohmann::json& layer, float scale = 1);

    // Desaturates a surface in place (luminance grey, alpha kept): the "Custom/Gray" material.
    static void Desaturate(SDL_Surface* surface);

private:
    struct Glyph {
        std::vector<float> pixels;  // premultiplied RGBA
        int width = 0, height = 0;
    };
    const Glyph* EmojiGlyph(const std::string& text);
    Glyph TextGlyph(const std::string& text, const std::string& font, int size);

    // Emoji kept at the font's size (about 220 kB each in floats): enough for a sprite and its
    // grey twin, or the few sprites sharing one, without keeping every emoji ever rasterised.
    static constexpr std::size_t kKeptEmoji = 8;
    std::map<std::string, Glyph> emoji_;
    std::list<std::string> emojiUse_;  // most recently used first
};

}  // namespace engine
