/*
 * Builds an ARGB surface from a sprite's JSON source. Rasterize sizes a canvas, hands each layer
 * to DrawLayer in order, then copies the finished canvas into a new surface row by row. DrawLayer
 * works out the layer's box in canvas pixels and either gives the canvas a distance function to
 * fill or draws a glyph picture fitted into the box. Glyphs come from SDL_ttf and are turned into
 * premultiplied floats first; emoji go through a small cache of recent ones, while text is
 * rendered anew each time. Bad layer data falls back to defaults where it can, and what cannot be
 * drawn is logged once per message.
 */
#include "engine/render/SpriteRasterizer.h"

#include "engine/core/IntegerRead.h"
#include "engine/core/Log.h"
#include "engine/render/FontLibrary.h"
#include "engine/ui/AtlasData.h"
#include "engine/sdl/SdlApi.h"


#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>
#include <set>

namespace engine {
namespace {

// A missing key, a value that is not a string and a string FromHex rejects all give `fallback`.
Color ReadColor(const nlohmann::json& layer, const char* key, const Color& fallback) {
    if (!layer.contains(key) || !layer[key].is_string()) return fallback;
    return Color::FromHex(layer[key].get<std::string>()).value_or(fallback);
}

// The type is checked first because get<float>() throws on a string or an object.
float ReadFloat(const nlohmann::json& layer, const char* key, float fallback) {
    if (!layer.contains(key) || !layer[key].is_number()) return fallback;
    return layer[key].get<float>();
}

// A count of points or wedges; a shape of more than a few hundred would only cost time.
int ReadCount(const nlohmann::json& layer, const char* key, int fallback, int least) {
    // The bounds hold for the fallback too: with `least` 3, a count of 2 becomes 3 and one of 1000
    // becomes 360.
    if (!layer.contains(key)) return fallback;
    return std::clamp(IntegerFromJson<int>(layer[key]).value_or(fallback), least, 360);
}

// Reads a flat list x0, y0, x1, y1 and so on. An entry that is not a number becomes 0 instead of
// being skipped, so the pairs after it stay aligned, and an odd last value is dropped: [1, 2, 3]
// gives 1, 2. Callers index in pairs and rely on the even size.
std::vector<float> ReadPoints(const nlohmann::json& layer, const char* key) {
    std::vector<float> pts;
    if (!layer.contains(key) || !layer[key].is_array()) return pts;
    for (const auto& v : layer[key]) pts.push_back(v.is_number() ? v.get<float>() : 0.0f);
    if (pts.size() % 2) pts.pop_back();
    return pts;
}

// Straight-alpha surface pixels to premultiplied floats.
std::vector<float> ToPremultiplied(SDL_Surface* surface) {
    // Converting first makes the shifts below right for whatever format came in. The converted
    // copy is freed here, `surface` stays the caller's, and an empty result means failure.
    SDL_Surface* argb = Sdl().SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
    std::vector<float> out;
    if (!argb) return out;
    out.resize(static_cast<std::size_t>(argb->w) * static_cast<std::size_t>(argb->h) * 4);
    Sdl().SDL_LockSurface(argb);
    for (int y = 0; y < argb->h; ++y) {
        // Rows are stepped by pitch, in bytes, because a surface may pad its rows beyond width *
        // 4.
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(argb->pixels) + y * argb->pitch);
        for (int x = 0; x < argb->w; ++x) {
            const Uint32 p = row[x];
            const float a = static_cast<float>((p >> 24) & 0xFF) / 255.0f;
            float* o = &out[(static_cast<std::size_t>(y) * static_cast<std::size_t>(argb->w) + static_cast<std::size_t>(x)) * 4];
            // Each colour is scaled by its alpha: 0x80FF0000 has alpha 128 / 255 = 0.502, so it is
            // stored as (0.502, 0, 0, 0.502).
            o[0] = static_cast<float>((p >> 16) & 0xFF) / 255.0f * a;
            o[1] = static_cast<float>((p >> 8) & 0xFF) / 255.0f * a;
            o[2] = static_cast<float>(p & 0xFF) / 255.0f * a;
            o[3] = a;
        }
    }
    Sdl().SDL_UnlockSurface(argb);
    Sdl().SDL_FreeSurface(argb);
    return out;
}

void ReportOnce(const std::string& message) {
    static std::set<std::string> reported;
    if (reported.insert(message).second) Log::Warning(message);
}

}  // namespace

// The pointer returned leads into the cache and holds only until a later call drops that entry, so
// use it before asking for another emoji. A glyph that failed is kept with no pixels: it gives
// null again without another try at rendering for as long as it stays cached.
const SpriteRasterizer::Glyph* SpriteRasterizer::EmojiGlyph(const std::string& text) {
    auto it = emoji_.find(text);
    if (it != emoji_.end()) {
        // Splicing moves the node to the front without allocating. The list holds the same keys as
        // the map, at most kKeptEmoji of them, so the linear search is short.
        emojiUse_.splice(emojiUse_.begin(), emojiUse_, std::find(emojiUse_.begin(), emojiUse_.end(), text));
        return it->second.pixels.empty() ? nullptr : &it->second;
    }
    // Room is made before the new key goes in, so the cache never exceeds its limit. The map entry
    // goes first because its key is read from the list node popped next.
    while (emoji_.size() >= kKeptEmoji && !emojiUse_.empty()) {
        emoji_.erase(emojiUse_.back());
        emojiUse_.pop_back();
    }
    emojiUse_.push_front(text);
    Glyph glyph;
    if (TTF_Font* font = FontLibrary::Emoji()) {
        if (SDL_Surface* s = Ttf().TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255})) {
            glyph.width = s->w;
            glyph.height = s->h;
            glyph.pixels = ToPremultiplied(s);
            Sdl().SDL_FreeSurface(s);
        }
    }
    auto& stored = emoji_[text] = std::move(glyph);
    return stored.pixels.empty() ? nullptr : &stored;
}

// Rendered in white so that DrawLayer can tint it by plain multiplication. No font, empty text or
// a failed render all give a glyph with empty pixels, which the caller must test before using its
// size.
SpriteRasterizer::Glyph SpriteRasterizer::TextGlyph(const std::string& text, const std::string& font, int size) {
    Glyph glyph;
    TTF_Font* f = FontLibrary::Get(font, size);
    if (!f || text.empty()) return glyph;
    if (SDL_Surface* s = Ttf().TTF_RenderUTF8_Blended(f, text.c_str(), SDL_Color{255, 255, 255, 255})) {
        glyph.width = s->w;
        glyph.height = s->h;
        glyph.pixels = ToPremultiplied(s);
        Sdl().SDL_FreeSurface(s);
    }
    return glyph;
}

void SpriteRasterizer::DrawLayer(Canvas& canvas, const nlohmann::json& layer, float scale) {
    if (!layer.is_object()) return;
    const std::string shape = layer.value("shape", std::string("roundrect"));
    // Without a rect the layer fills the canvas, whose size is already scaled and so is not
    // multiplied again.
    float x = 0, y = 0, w = static_cast<float>(canvas.width()), h = static_cast<float>(canvas.height());
    const auto rect = ReadPoints(layer, "rect");
    if (rect.size() == 4) {
        x = rect[0] * scale;
        y = rect[1] * scale;
        w = rect[2] * scale;
        h = rect[3] * scale;
    }
    const float inset = ReadFloat(layer, "inset", 0) * scale;
    // The inset comes off all four sides: rect [0, 0, 200, 90] with inset 4 at scale 2 becomes x
    // 8, y 8, w 384, h 164. The offset below then moves the box without resizing it.
    x += inset;
    y += inset;
    w -= 2 * inset;
    h -= 2 * inset;
    const auto offset = ReadPoints(layer, "offset");
    if (offset.size() == 2) {
        x += offset[0] * scale;
        y += offset[1] * scale;
    }
    // An inset that eats the whole box leaves nothing to draw. The code below can count on a
    // positive width and height.
    if (w <= 0 || h <= 0) return;
    const Color color = ReadColor(layer, "color", Color::White());
    // With no "color2" both ends of the paint are the same colour, a flat fill.
    Paint paint{color, ReadColor(layer, "color2", color), layer.value("radial", false)};
    const float blur = ReadFloat(layer, "blur", 0) * scale;
    const float stroke = ReadFloat(layer, "stroke", 0) * scale;
    const float rotate = ReadFloat(layer, "rotate", 0);
    const float opacity = ReadFloat(layer, "opacity", 1);
    // Shapes get their opacity through the paint. Emoji and text do not use the paint and pass
    // `opacity` to DrawImage instead, so it is applied once either way.
    paint.top.a *= opacity;
    paint.bottom.a *= opacity;

    if (shape == "roundrect") {
        const float r = ReadFloat(layer, "radius", 0) * scale;
        canvas.FillShape([=](float px, float py) { return Canvas::RoundRect(px, py, x, y, w, h, r); }, x, y, w, h, paint,
                         blur, stroke);
    } else if (shape == "ellipse") {
        const float cx = x + w / 2, cy = y + h / 2;
        canvas.FillShape([=](float px, float py) { return Canvas::Ellipse(px, py, cx, cy, w / 2, h / 2); }, x, y, w, h,
                         paint, blur, stroke);
    } else if (shape == "polygon" || shape == "star") {
        std::vector<float> pts = ReadPoints(layer, "points");
        // Points are in sprite pixels from the canvas origin: they are scaled here but not moved
        // by the rect, inset or offset.
        for (float& v : pts) v *= scale;
        if (shape == "star") {
            const int n = ReadCount(layer, "count", 5, 3);
            const float inner = ReadFloat(layer, "inner", 0.45f);
            const float cx = x + w / 2, cy = y + h / 2;
            pts.clear();
            // Corners alternate between the outer and the inner radius, clockwise from the top.
            // With count 5 there are 10 corners 36 degrees apart: k = 0 lies at (cx, cy - h / 2)
            // and k = 1 at 0.45 of the radius by default. `rotate` is in degrees and adds to every
            // angle.
            for (int k = 0; k < 2 * n; ++k) {
                const float a = static_cast<float>(k) * std::numbers::pi_v<float> / static_cast<float>(n) +
                                rotate * std::numbers::pi_v<float> / 180.0f;
                const float r = (k % 2) ? inner : 1.0f;
                pts.push_back(cx + std::sin(a) * r * w / 2);
                pts.push_back(cy - std::cos(a) * r * h / 2);
            }
        }
        canvas.FillShape([pts](float px, float py) { return Canvas::Polygon(px, py, pts); }, x, y, w, h, paint, blur,
                         stroke);
    } else if (shape == "line") {
        std::vector<float> pts = ReadPoints(layer, "points");
        for (float& v : pts) v *= scale;
        const float half = ReadFloat(layer, "width", 8) * scale / 2;
        canvas.FillShape(
            [pts, half](float px, float py) {
                // The nearest segment decides, which joins the segments into one line. With fewer
                // than two points the distance stays huge, so every pixel counts as far outside.
                float d = 1e9f;
                // Stepping by one point lets neighbouring segments share an end. The sum k + 3 is
                // used because size() - 3 would wrap round on an empty list.
                for (std::size_t k = 0; k + 3 < pts.size(); k += 2) {
                    d = std::min(d, Canvas::Segment(px, py, pts[k], pts[k + 1], pts[k + 2], pts[k + 3], half));
                }
                return d;
            },
            x, y, w, h, paint, blur, 0);
    } else if (shape == "rays") {
        // Alternating wedges around the centre, fading towards the edge (light behind prizes).
        const int n = ReadCount(layer, "count", 12, 2);
        const float cx = x + w / 2, cy = y + h / 2, radius = std::min(w, h) / 2;
        // Half the angle of a lit wedge: 12 rays at fraction 0.5 give 7.5 degrees, so 15 lit
        // degrees in every 30.
        const float half = std::numbers::pi_v<float> / static_cast<float>(n) * ReadFloat(layer, "fraction", 0.5f);
        canvas.FillShape(
            [=](float px, float py) {
                const float dx = px - cx, dy = py - cy;
                const float dist = std::sqrt(dx * dx + dy * dy);
                const float step = 2 * std::numbers::pi_v<float> / static_cast<float>(n);
                // This angle is 0 straight up and grows clockwise. A full turn is added before
                // fmod, which keeps the sign of its argument; taking off half a step then measures
                // from the middle of the wedge. With 12 rays, 15 degrees becomes 0, the centre of
                // the first ray.
                float a = std::atan2(dx, -dy);
                a = std::fmod(a + 2 * std::numbers::pi_v<float>, step) - step / 2;
                // Angle times distance is an arc length, which puts the edge in pixels like the
                // other distances. The floor of 1 keeps it from shrinking to zero at the centre,
                // and the max below cuts the wedges off at the circle.
                const float angular = (std::fabs(a) - half) * std::max(dist, 1.0f);
                return std::max(angular, dist - radius);
            },
            x, y, w, h, paint, blur, 0);
    } else if (shape == "emoji" || shape == "text") {
        const std::string text = layer.value(shape == "emoji" ? "emoji" : "text", std::string());
        Glyph textGlyph;
        const Glyph* glyph = nullptr;
        if (shape == "emoji") {
            glyph = EmojiGlyph(text);
            if (!glyph) ReportOnce("emoji '" + text + "' cannot be drawn (is fonts-noto-color-emoji installed?)");
        } else {
            // Without a "size" the text is made 80% as tall as its box; it is never asked for
            // below 4.
            const int size = std::max(4, static_cast<int>(layer.contains("size") ? ReadFloat(layer, "size", 0) * scale : h * 0.8f));
            textGlyph = TextGlyph(text, layer.value("font", std::string("Bold")), size);
            // Premultiplied pixels need the colour on their three channels and the alpha on all
            // four: a half-covered white pixel (0.5, 0.5, 0.5, 0.5) tinted red at alpha 0.5
            // becomes (0.25, 0, 0, 0.25). Emoji skip this and ignore "color".
            for (std::size_t k = 0; k < textGlyph.pixels.size(); k += 4) {
                textGlyph.pixels[k] *= color.r;
                textGlyph.pixels[k + 1] *= color.g;
                textGlyph.pixels[k + 2] *= color.b;
                for (std::size_t c = 0; c < 4; ++c) textGlyph.pixels[k + c] *= color.a;
            }
            if (!textGlyph.pixels.empty()) glyph = &textGlyph;
        }
        if (!glyph) return;
        // Fit inside the box keeping the aspect; downscale once with an area filter for clean edges.
        const float fit = std::min(w / static_cast<float>(glyph->width), h / static_cast<float>(glyph->height));
        const float fw = static_cast<float>(glyph->width) * (shape == "emoji" ? fit : std::min(fit, 1.0f));
        const float fh = static_cast<float>(glyph->height) * (shape == "emoji" ? fit : std::min(fit, 1.0f));
        const int dw = std::max(1, static_cast<int>(std::lround(fw))), dh = std::max(1, static_cast<int>(std::lround(fh)));
        // Centred from the rounded size, so that the rounding is shared between both sides.
        const float bx = x + (w - static_cast<float>(dw)) / 2, by = y + (h - static_cast<float>(dh)) / 2;
        if (dw < glyph->width || dh < glyph->height) {
            const auto small = Canvas::Resample(glyph->pixels, glyph->width, glyph->height, dw, dh);
            canvas.DrawImage(small, dw, dh, bx, by, static_cast<float>(dw), static_cast<float>(dh), rotate, opacity);
        } else {
            canvas.DrawImage(glyph->pixels, glyph->width, glyph->height, bx, by, static_cast<float>(dw),
                             static_cast<float>(dh), rotate, opacity);
        }
    } else {
        ReportOnce("atlas layer shape '" + shape + "' is unknown");
    }
}

SDL_Surface* SpriteRasterizer::Rasterize(const SpriteData& sprite, float scale) {
    if (sprite.width <= 0 || sprite.height <= 0 || scale <= 0) return nullptr;
    // Rounded, and never below one pixel: a side of 3 at scale 0.1 would otherwise round to 0.
    const int width = std::max(1, static_cast<int>(std::lround(static_cast<float>(sprite.width) * scale)));
    const int height = std::max(1, static_cast<int>(std::lround(static_cast<float>(sprite.height) * scale)));
    Canvas canvas(width, height);
    const nlohmann::json& source = sprite.source;
    if (source.is_object() && source.contains("emoji")) {
        // A margin of 4% of the shorter side, in sprite pixels because DrawLayer scales the inset
        // itself: 100 gives 4, and 10 gives 0. When a source has both an emoji and layers, the
        // emoji wins.
        const float pad = std::round(static_cast<float>(std::min(sprite.width, sprite.height)) * 0.04f);
        nlohmann::json layer = {{"shape", "emoji"}, {"emoji", source["emoji"]}, {"inset", pad}};
        DrawLayer(canvas, layer, scale);
    } else if (source.is_object() && source.contains("layers") && source["layers"].is_array()) {
        for (const auto& layer : source["layers"]) DrawLayer(canvas, layer, scale);
    } else {
        ReportOnce("sprite '" + sprite.name + "' has no drawable source");
    }
    SDL_Surface* surface = Sdl().SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) return nullptr;
    const auto argb = canvas.ToArgb();
    Sdl().SDL_LockSurface(surface);
    // Copied row by row because the canvas data is packed while the surface's pitch may be wider.
    for (int row = 0; row < height; ++row) {
        std::memcpy(static_cast<Uint8*>(surface->pixels) + row * surface->pitch,
                    &argb[static_cast<std::size_t>(row) * static_cast<std::size_t>(width)], static_cast<std::size_t>(width) * 4);
    }
    Sdl().SDL_UnlockSurface(surface);
    return surface;
}

// Other pixel formats are left untouched, so convert to ARGB8888 before calling.
void SpriteRasterizer::Desaturate(SDL_Surface* surface) {
    if (!surface || surface->format->format != SDL_PIXELFORMAT_ARGB8888) return;
    Sdl().SDL_LockSurface(surface);
    for (int y = 0; y < surface->h; ++y) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface->pixels) + y * surface->pitch);
        for (int x = 0; x < surface->w; ++x) {
            const Uint32 p = row[x];
            const float r = static_cast<float>((p >> 16) & 0xFF), g = static_cast<float>((p >> 8) & 0xFF),
                        b = static_cast<float>(p & 0xFF);
            // The weights add up to 1, so white stays white; pure red gives 0.299 * 255 = 76.2,
            // stored as 76. The min keeps float error from pushing a value past one byte.
            const auto l = static_cast<Uint32>(std::lround(std::min(255.0f, 0.299f * r + 0.587f * g + 0.114f * b)));
            row[x] = (p & 0xFF000000u) | (l << 16) | (l << 8) | l;
        }
    }
    Sdl().SDL_UnlockSurface(surface);
}

}  // namespace engine
