/*
 * Walks a draw list in order and turns its widgets into filled rectangles, texture copies or
 * triangles on an SDL renderer. Draw covers a whole frame; a partial frame calls NextFrame once
 * and then DrawRegion per rectangle. Sprites become quads, tried first as one cached picture in
 * DrawShown and otherwise sent through Quad, while labels go through LayoutLabel, which measuring
 * shares with drawing. Unrotated quads are drawn at once; others wait as triangles in a batch,
 * which has to be flushed before the texture or clip changes or something is drawn over it.
 */
#include "engine/render/SdlDrawer.h"

#include "engine/render/SoftBlit.h"

#include "engine/core/Resources.h"
#include "engine/core/Screen.h"
#include "engine/ui/AtlasData.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UISprite.h"
#include "engine/sdl/SdlApi.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

Uint8 ToByte(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }
SDL_Color ToSdl(const Color& c) { return SDL_Color{ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)}; }

SDL_FPoint ToPixels(const Vector3& ui) {
    float x = 0, y = 0;
    UIRoot::UIToScreen(ui, x, y);
    return {x, y};
}

}  // namespace

SdlDrawer::SdlDrawer(SDL_Renderer* renderer) : renderer_(renderer), sprites_(renderer, rasterizer_), texts_(renderer) {}

// Rounds pixels per interface unit up to the next eighth, so small changes of screen size ask for
// the same sprite scale. The 0.01 keeps float noise just above a step from costing a whole step:
// 0.5 stays 0.5, while 0.5625 gives ceil(4.49) / 8 = 0.625. SliceQuads uses the same value to work
// out how wide a texel is, so it must stay the scale the sprites are requested at.
float SdlDrawer::SpriteScale() {
    const float exact = 1.0f / UIRoot::UnitsPerPixel();
    return std::clamp(std::ceil(exact * 8.0f - 0.01f) / 8.0f, 0.125f, 2.0f);
}

// Only stores the pointers; BeginFrame decides anew each frame whether SoftBlit can draw on them,
// and takes the surface over the window when both are set.
void SdlDrawer::UseSoftwareTarget(SDL_Window* window, SDL_Surface* surface) {
    softWindow_ = window;
    softSurface_ = surface;
}

// Has to run before the frame's items are drawn: it zeroes the counts, and its choice of soft_
// decides in which form the caches keep new pictures. If one of the three kinds of copy is
// unsupported, soft_ stays null and SoftCopy refuses, which leaves the drawing to SDL.
void SdlDrawer::BeginFrame() {
    stats_ = Stats{};
    sprites_.NextFrame();
    soft_ = nullptr;
    // The window's surface is made again after a resize; the renderer draws into the new one.
    SDL_Surface* target = softSurface_ ? softSurface_ : softWindow_ ? Sdl().SDL_GetWindowSurface(softWindow_) : nullptr;
    // SoftBlit draws every upright 1:1 copy or none: plain, tinted and unblended alike.
    constexpr SDL_Color plain{255, 255, 255, 255}, tinted{255, 255, 255, 128};
    if (SoftBlit::Usable(target, plain) && SoftBlit::Usable(target, tinted) && SoftBlit::Usable(target, plain, false)) {
        soft_ = target;
        // SoftBlit writes straight to the surface, so SoftCopy has to apply the viewport's offset
        // and clip itself.
        Sdl().SDL_RenderGetViewport(renderer_, &viewport_);
    }
    // Pictures made from now on keep the pixels SoftBlit needs, or the textures SDL needs.
    sprites_.KeepShownAsPixels(soft_ != nullptr);
    texts_.KeepPixels(soft_ != nullptr);
}

void SdlDrawer::NextFrame() { BeginFrame(); }

// Returns true when the copy is finished, including when clipping leaves nothing to draw. False
// means no pixel was touched and the caller must draw it another way. Only a copy of equal size
// whose source lies inside `pixels` qualifies.
bool SdlDrawer::SoftCopy(const SDL_Surface* pixels, const SDL_Rect& src, const SDL_FRect& dst, bool blend, SDL_Color c,
                         bool white) {
    if (!soft_ || !pixels || pixels->format->format != SDL_PIXELFORMAT_ARGB8888) return false;
    // The renderer's own copy takes its corners as whole pixels, truncated.
    const SDL_Rect to{static_cast<int>(dst.x), static_cast<int>(dst.y), static_cast<int>(dst.w), static_cast<int>(dst.h)};
    if (to.w != src.w || to.h != src.h || src.x < 0 || src.y < 0 || src.x + src.w > pixels->w || src.y + src.h > pixels->h) return false;
    if (!SoftBlit::Usable(soft_, c, blend)) return false;
    // The checks above come first, so a refused copy flushes nothing. The triangle batch goes out
    // before the renderer's queue is flushed, because Flush adds to that queue.
    Flush();
    Sdl().SDL_RenderFlush(renderer_);  // what the renderer has queued lies under this copy
    // The renderer's clip: the viewport, cut by the clip rectangle (viewport-relative).
    SDL_Rect clip = viewport_;
    if (clipOn_) {
        const SDL_Rect r{clipRect_.x + viewport_.x, clipRect_.y + viewport_.y, clipRect_.w, clipRect_.h};
        if (!Sdl().SDL_IntersectRect(&viewport_, &r, &clip)) return true;
    }
    int x = viewport_.x + to.x, y = viewport_.y + to.y;
    SDL_Rect from = src;
    // The ink width is negative when unknown and 0 for a picture without ink. For ink at (10, 5)
    // sized 60x20 in a 100x30 source, the target moves by (10, 5) and only 60x20 pixels are
    // blended. The pointer check keeps the batch texture's ink from being applied to another
    // picture, such as one from DrawShown.
    if (blend && batchInk_.w >= 0 && pixels == batchPixels_) {
        // Blended, the texture's fully transparent pixels change nothing: only its inked part is gone through.
        SDL_Rect inked;
        if (!Sdl().SDL_IntersectRect(&from, &batchInk_, &inked)) return true;
        x += inked.x - from.x;
        y += inked.y - from.y;
        from = inked;
    }
    stats_.softPixels +=
        blend ? SoftBlit::Blend(pixels, from, soft_, x, y, clip, c, white) : SoftBlit::Copy(pixels, from, soft_, x, y, clip, c);
    return true;
}

void SdlDrawer::ClearCaches() {
    sprites_.Clear();
    texts_.Clear();
}

// Builds the mapping from widget units, with the origin at the bottom left and y up, to screen
// pixels. Corner 0 is the origin; corners 3 and 1 give the x and y axes in pixels per unit, so a
// 100-unit width spanning pixels 50 to 100 gives axx = 0.5. Pixel y runs down, so an upright
// widget has a negative ayy. A size of zero leaves its axis at zero instead of dividing by it.
SdlDrawer::Frame SdlDrawer::MakeFrame(const DrawItem& item, float width, float height) {
    const SDL_FPoint bl = ToPixels(item.corners[0]), tl = ToPixels(item.corners[1]), br = ToPixels(item.corners[3]);
    Frame f{};
    f.ox = bl.x;
    f.oy = bl.y;
    if (width > 0) {
        f.axx = (br.x - bl.x) / width;
        f.axy = (br.y - bl.y) / width;
    }
    if (height > 0) {
        f.ayx = (tl.x - bl.x) / height;
        f.ayy = (tl.y - bl.y) / height;
    }
    return f;
}

void SdlDrawer::Draw(const DrawList& list, const Color& background) {
    regionOn_ = false;
    Sdl().SDL_RenderSetClipRect(renderer_, nullptr);
    clipOn_ = false;
    const SDL_Color bg = ToSdl(background);
    Sdl().SDL_SetRenderDrawColor(renderer_, bg.r, bg.g, bg.b, 255);
    Sdl().SDL_RenderClear(renderer_);
    BeginFrame();
    // Assigned after BeginFrame, which has just zeroed the stats.
    stats_.regionPixels = static_cast<long long>(Screen::width) * Screen::height;
    DrawItems(list);
}

// Expects NextFrame to have been called for this frame and does not start one itself, so the
// regions of one frame add up in the same counts. region_ and regionOn_ must be set before
// DrawItems, which skips items outside the region, and SetClip, which limits their clips to it.
void SdlDrawer::DrawRegion(const DrawList& list, const Color& background, const SDL_Rect& region) {
    stats_.regionPixels += static_cast<long long>(region.w) * region.h;
    region_ = region;
    regionOn_ = true;
    clipRect_ = region;
    clipOn_ = true;
    Sdl().SDL_RenderSetClipRect(renderer_, &clipRect_);
    const SDL_Color bg = ToSdl(background);
    // Blending is off for the fill so the background replaces the old pixels, and goes back on for
    // the items.
    Sdl().SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    Sdl().SDL_SetRenderDrawColor(renderer_, bg.r, bg.g, bg.b, 255);
    Sdl().SDL_RenderFillRect(renderer_, &region);  // a clear would ignore the clip
    Sdl().SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    DrawItems(list);
    regionOn_ = false;
}

// Gives the whole-pixel rectangle an item may touch. The item's clip box is not applied, so the
// result can be larger than what shows. The limits start inverted, so the first point taken sets
// all four.
SDL_Rect SdlDrawer::Bounds(const DrawItem& item) {
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    auto take = [&](SDL_FPoint p) {
        x0 = std::min(x0, p.x);
        y0 = std::min(y0, p.y);
        x1 = std::max(x1, p.x);
        y1 = std::max(y1, p.y);
    };
    const auto* label = item.kind == DrawItem::Kind::Text ? dynamic_cast<const UILabel*>(item.widget) : nullptr;
    if (label) {
        // Text covers exactly the runs it draws (lines wider than the box, outlines, shadows).
        LayoutLabel(item, *label, [&](const TextTexture& tex, const Frame& f, float qx0, float qy0, float qx1, float qy1, SDL_Color) {
            // A run copied 1:1 covers only its inked pixels (a payout number's region is the
            // digits, not the line's height); drawn any other way, its whole quad.
            SDL_FRect dst;
            SDL_Rect src;
            // Has to agree with the conditions under which Quad copies a run 1:1. If it were
            // looser, the ink box would be smaller than what is drawn and a partial redraw would
            // leave old pixels behind.
            if (f.axy == 0 && f.ayx == 0 && f.axx > 0 && f.ayy < 0 &&
                UprightRects(f, qx0, qy0, qx1, qy1, 0, 0, 1, 1, tex.width, tex.height, dst, src) &&
                static_cast<int>(dst.w) == src.w && static_cast<int>(dst.h) == src.h) {
                if (tex.inkW <= 0 || tex.inkH <= 0) return;
                take({dst.x + static_cast<float>(tex.inkX), dst.y + static_cast<float>(tex.inkY)});
                take({dst.x + static_cast<float>(tex.inkX + tex.inkW), dst.y + static_cast<float>(tex.inkY + tex.inkH)});
                return;
            }
            for (const SDL_FPoint p : {f.Map(qx0, qy0), f.Map(qx0, qy1), f.Map(qx1, qy0), f.Map(qx1, qy1)}) take(p);
        });
        // No point was taken, so the label draws nothing; the inverted start values must not reach
        // the rounding below.
        if (x1 < x0) return SDL_Rect{0, 0, 0, 0};
    } else {
        for (const Vector3& c : item.corners) take(ToPixels(c));
    }
    SDL_Rect r;
    // Two spare pixels on each side allow for rounding when drawing: 10.4 to 20.2 becomes x = 8
    // and w = 23 - 8 = 15.
    r.x = static_cast<int>(std::floor(x0)) - 2;
    r.y = static_cast<int>(std::floor(y0)) - 2;
    r.w = static_cast<int>(std::ceil(x1)) + 2 - r.x;
    r.h = static_cast<int>(std::ceil(y1)) + 2 - r.y;
    return r;
}

void SdlDrawer::DrawItems(const DrawList& list) {
    const auto& items = list.items();
    // Bounds handed in by the caller are matched to items by index, so they are used only when the
    // counts agree; otherwise items are measured here.
    const bool known = itemBounds_ && itemBounds_->size() == items.size();
    for (std::size_t i = 0; i < items.size(); ++i) {
        const DrawItem& item = items[i];
        if (!item.widget) continue;
        if (regionOn_) {
            const SDL_Rect b = known ? (*itemBounds_)[i] : Bounds(item);
            if (!Sdl().SDL_HasIntersection(&b, &region_)) continue;
        }
        SetClip(item);
        // An item whose widget is not of the class its kind implies is passed over, since the cast
        // then gives null.
        switch (item.kind) {
            case DrawItem::Kind::Sprite:
                if (const auto* s = dynamic_cast<const UISprite*>(item.widget)) DrawSprite(item, *s);
                break;
            case DrawItem::Kind::Texture:
                if (const auto* t = dynamic_cast<const UITexture*>(item.widget)) DrawTextureItem(item, *t);
                break;
            case DrawItem::Kind::Text:
                if (const auto* l = dynamic_cast<const UILabel*>(item.widget)) DrawLabel(item, *l);
                break;
        }
    }
    // Waiting triangles must go out while their clip is still set.
    Flush();
    Sdl().SDL_RenderSetClipRect(renderer_, nullptr);
    clipOn_ = false;
    texts_.EndFrame();
    // Making a shown picture stretches its pixels once: counted in the frame that makes it.
    stats_.stretchedPixels += sprites_.TakeBuiltPixels();
}

// Brings the renderer's clip to the item's box, the region, or the overlap of both, and leaves it
// alone when it is already right. A change flushes first, because triangles in the batch belong to
// the old clip and would otherwise be cut by the new one.
void SdlDrawer::SetClip(const DrawItem& item) {
    if (!item.clipped && !regionOn_) {
        if (clipOn_) {
            Flush();
            Sdl().SDL_RenderSetClipRect(renderer_, nullptr);
            clipOn_ = false;
        }
        return;
    }
    SDL_Rect r = region_;
    if (item.clipped) {
        // yMax is the upper edge, which has the smaller pixel y, so `a` is the top left corner.
        // Edges round outwards to keep partly covered pixels: 10.3 to 20.6 gives x = 10 and w = 21
        // - 10 = 11.
        const SDL_FPoint a = ToPixels({item.clip.xMin, item.clip.yMax, 0});
        const SDL_FPoint b = ToPixels({item.clip.xMax, item.clip.yMin, 0});
        r.x = static_cast<int>(std::floor(a.x));
        r.y = static_cast<int>(std::floor(a.y));
        r.w = std::max(0, static_cast<int>(std::ceil(b.x)) - r.x);
        r.h = std::max(0, static_cast<int>(std::ceil(b.y)) - r.y);
        // A clip box that misses the region becomes a zero-sized clip, so the item does not fall
        // back to the whole region.
        if (regionOn_ && !Sdl().SDL_IntersectRect(&r, &region_, &r)) r = SDL_Rect{region_.x, region_.y, 0, 0};
    }
    if (clipOn_ && r.x == clipRect_.x && r.y == clipRect_.y && r.w == clipRect_.w && r.h == clipRect_.h) return;
    Flush();
    clipRect_ = r;
    clipOn_ = true;
    Sdl().SDL_RenderSetClipRect(renderer_, &clipRect_);
}

// Selects what the following Quad calls draw with. The flush comes before the switch because a
// batch is drawn with a single texture; the same texture lets the batch go on, as tint travels in
// the vertices. The ink goes back to unknown, so a caller that knows it sets batchInk_ afterwards,
// as DrawLabel does.
void SdlDrawer::Use(SDL_Texture* texture, bool opaque, const std::vector<unsigned>* rows, SDL_Surface* pixels, bool white) {
    if (texture != batchTexture_) {
        Flush();
        batchTexture_ = texture;
    }
    batchOpaque_ = opaque;
    batchRows_ = rows;
    batchPixels_ = pixels;
    batchWhite_ = white;
    batchInk_ = SDL_Rect{0, 0, -1, -1};
}

// Cuts `r` to the screen and to the clip in force. False means nothing of it is visible, and `r`
// is then left as it was.
bool SdlDrawer::CutToScreen(SDL_Rect& r) const {
    SDL_Rect bounds{0, 0, Screen::width, Screen::height};
    if (clipOn_ && !Sdl().SDL_IntersectRect(&bounds, &clipRect_, &bounds)) return false;
    SDL_Rect out;
    if (!Sdl().SDL_IntersectRect(&r, &bounds, &out)) return false;
    r = out;
    return true;
}

// Counts visible pixels only, and puts a copy under one heading: a tint or alpha below 255 wins
// over the blend mode. The bitwise AND equals 0xFF only when all four channels are 255.
void SdlDrawer::CountCopy(const SDL_FRect& dst, SDL_BlendMode mode, SDL_Color c) {
    SDL_Rect r{static_cast<int>(std::floor(dst.x)), static_cast<int>(std::floor(dst.y)), static_cast<int>(std::ceil(dst.x + dst.w)),
               static_cast<int>(std::ceil(dst.y + dst.h))};
    r.w -= r.x;
    r.h -= r.y;
    if (!CutToScreen(r)) return;
    const long long px = static_cast<long long>(r.w) * r.h;
    if ((c.r & c.g & c.b & c.a) != 0xFF) stats_.modulatedPixels += px;
    else if (mode == SDL_BLENDMODE_NONE) stats_.opaquePixels += px;
    else stats_.blendedPixels += px;
}

// Draws a picture whose rows are each a single colour as filled rectangles. `rows` holds one ARGB
// value per texture row, and v0 to v1 selects a span of them: 0.25 to 0.75 of 64 rows gives rows
// 16 to 47. With flipV the span is walked from its last row to its first.
void SdlDrawer::FillRows(const SDL_FRect& dst, const std::vector<unsigned>& rows, float v0, float v1, bool flipV,
                         SDL_Color c) {
    const int count = static_cast<int>(rows.size());
    const int first = std::clamp(static_cast<int>(std::lround(v0 * static_cast<float>(count))), 0, count);
    const int last = std::clamp(static_cast<int>(std::lround(v1 * static_cast<float>(count))), first, count);
    if (last <= first) return;
    const int top = static_cast<int>(dst.y), bottom = static_cast<int>(dst.y + dst.h);
    const int span = last - first;
    // Runs of equal rows become one rectangle, so a flat mask is a single fill.
    int y0 = top;
    for (int i = 0; i < span; ++i) {
        const int row = flipV ? last - 1 - i : first + i;
        const int next = flipV ? row - 1 : row + 1;
        // The end-of-span test comes first, so `next` is not used as an index once it has left the
        // span.
        const bool runEnds = i + 1 == span || rows[static_cast<std::size_t>(next)] != rows[static_cast<std::size_t>(row)];
        if (!runEnds) continue;
        // Edges are computed from the full height and not added up, so rounding does not drift:
        // four different rows over 10 pixels end at 3, 5, 8 and 10.
        const int y1 = top + static_cast<int>(std::lround(static_cast<double>(bottom - top) * (i + 1) / span));
        SDL_Rect r{static_cast<int>(dst.x), y0, static_cast<int>(dst.w), y1 - y0};
        // Moves on even when this run is skipped below, so the next one starts in the right place.
        y0 = y1;
        if (r.h <= 0 || !CutToScreen(r)) continue;
        const unsigned argb = rows[static_cast<std::size_t>(row)];
        // Row and tint alpha multiply, so 128 with 128 gives 64. A result of 0 draws nothing, and
        // 255 can overwrite without blending.
        const Uint8 a = static_cast<Uint8>((argb >> 24) * c.a / 255);
        if (a == 0) continue;
        Sdl().SDL_SetRenderDrawBlendMode(renderer_, a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        Sdl().SDL_SetRenderDrawColor(renderer_, static_cast<Uint8>(((argb >> 16) & 0xFF) * c.r / 255),
                               static_cast<Uint8>(((argb >> 8) & 0xFF) * c.g / 255), static_cast<Uint8>((argb & 0xFF) * c.b / 255), a);
        Sdl().SDL_RenderFillRect(renderer_, &r);
        ++stats_.fills;
        stats_.fillPixels += static_cast<long long>(r.w) * r.h;
    }
}

// Sends the waiting triangles with batchTexture_, so it has to run before that pointer changes. It
// also precedes clip changes, immediate copies and fills, because the batch lies beneath them in
// draw order. With nothing waiting it draws nothing.
void SdlDrawer::Flush() {
    if (!indices_.empty()) {
        if (batchTexture_) {
            // Triangles carry their tint in the vertices; clear what an upright copy left set.
            Sdl().SDL_SetTextureColorMod(batchTexture_, 255, 255, 255);
            Sdl().SDL_SetTextureAlphaMod(batchTexture_, 255);
            Sdl().SDL_SetTextureBlendMode(batchTexture_, SDL_BLENDMODE_BLEND);
        }
        stats_.triangles += static_cast<int>(indices_.size() / 3);
        Sdl().SDL_RenderGeometry(renderer_, batchTexture_, vertices_.data(), static_cast<int>(vertices_.size()), indices_.data(),
                           static_cast<int>(indices_.size()));
    }
    vertices_.clear();
    indices_.clear();
}

// Turns a quad in an unrotated frame into a whole-pixel target and a texel rectangle, and returns
// false when either is empty. Taking the minimum and maximum of two opposite corners makes it work
// for mirrored frames too; the flip itself is left to the caller.
bool SdlDrawer::UprightRects(const Frame& f, float x0, float y0, float x1, float y1, float u0, float v0, float u1,
                             float v1, int tw, int th, SDL_FRect& dst, SDL_Rect& src) {
    if (x1 <= x0 || y1 <= y0) return false;
    // Edges go to whole pixels, each the same way wherever it is shared: the pieces of a sliced
    // sprite at a fractional scale then neither overlap (a bright seam while fading) nor leave a gap.
    const SDL_FPoint a = f.Map(x0, y1), b = f.Map(x1, y0);
    // An edge at 33.4 goes to 33 for both pieces that share it, so they cover 10 to 33 and 33 to
    // 60.
    const float left = std::round(std::min(a.x, b.x)), top = std::round(std::min(a.y, b.y));
    const float right = std::round(std::max(a.x, b.x)), bottom = std::round(std::max(a.y, b.y));
    dst = SDL_FRect{left, top, right - left, bottom - top};
    // Texel edges are rounded first and sizes taken from their difference: u from 0.25 to 0.5 of
    // 64 texels gives x = 16 and w = 16.
    src.x = static_cast<int>(std::lround(u0 * static_cast<float>(tw)));
    src.y = static_cast<int>(std::lround(v0 * static_cast<float>(th)));
    src.w = static_cast<int>(std::lround(u1 * static_cast<float>(tw))) - src.x;
    src.h = static_cast<int>(std::lround(v1 * static_cast<float>(th))) - src.y;
    return src.w > 0 && src.h > 0 && dst.w > 0 && dst.h > 0;
}

// Tries to draw a sprite's quads as one picture made at its final pixel size, so that the
// stretching need not be repeated for each draw. False means nothing was drawn, and the caller
// must then draw the quads one by one.
bool SdlDrawer::DrawShown(const Frame& f, const CachedTexture& base, const QuadSpec* quads, int count, SDL_Color c) {
    // Upright and unmirrored only: the picture is made in screen orientation.
    if (f.axy != 0 || f.ayx != 0 || f.axx <= 0 || f.ayy >= 0 || base.rowsUniform || !base.pixels) return false;
    pieces_.clear();
    bool stretched = false;
    int left = 0, top = 0, right = 0, bottom = 0;
    for (int i = 0; i < count; ++i) {
        const QuadSpec& q = quads[i];
        SDL_FRect dst;
        SDL_Rect src;
        if (!UprightRects(f, q.x0, q.y0, q.x1, q.y1, q.u0, q.v0, q.u1, q.v1, base.width, base.height, dst, src)) continue;
        const SDL_Rect d{static_cast<int>(dst.x), static_cast<int>(dst.y), static_cast<int>(dst.w), static_cast<int>(dst.h)};
        stretched = stretched || d.w != src.w || d.h != src.h;
        // The first visible piece sets the common box and later ones widen it; starting from zeros
        // would stretch the box to the screen's corner.
        if (pieces_.empty()) {
            left = d.x, top = d.y, right = d.x + d.w, bottom = d.y + d.h;
        } else {
            left = std::min(left, d.x), top = std::min(top, d.y);
            right = std::max(right, d.x + d.w), bottom = std::max(bottom, d.y + d.h);
        }
        pieces_.push_back({src, d});
    }
    // When no piece is stretched, plain copies do the job and a separate picture would gain
    // nothing. The case of no visible piece ends here too.
    if (!stretched) return false;
    // Pieces become relative to their common box, so a sprite that only moves by whole pixels asks
    // for the same picture again: a box starting at (100, 200) now starts at (0, 0).
    for (ShownPiece& p : pieces_) {
        p.dst.x -= left;
        p.dst.y -= top;
    }
    const CachedTexture* shown = sprites_.Shown(base, pieces_, right - left, bottom - top);
    if (!shown) return false;
    // A solid picture at full alpha can overwrite what is below it; with transparency in the
    // picture or the tint it has to blend.
    const SDL_BlendMode mode = shown->opaque && c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
    const SDL_FRect dst{static_cast<float>(left), static_cast<float>(top), static_cast<float>(right - left),
                        static_cast<float>(bottom - top)};
    // Kept as pixels only (a software target): drawn here, or, when that cannot be done as SDL
    // would, by the caller from the pieces.
    if (!shown->texture) {
        if (!SoftCopy(shown->pixels, SDL_Rect{0, 0, shown->width, shown->height}, dst, mode == SDL_BLENDMODE_BLEND, c)) return false;
        // Counted only after SoftCopy has succeeded, because on failure the caller's quads do
        // their own counting.
        ++stats_.copies;
        CountCopy(dst, mode, c);
        return true;
    }
    // Triangles waiting for the old texture go out before it is replaced. The row, pixel and white
    // fields are then cleared so that nothing of the base sprite stays paired with this texture.
    Flush();
    batchTexture_ = shown->texture;
    batchOpaque_ = shown->opaque;
    batchRows_ = nullptr;
    batchPixels_ = nullptr;
    batchWhite_ = false;
    ++stats_.copies;
    CountCopy(dst, mode, c);
    Sdl().SDL_SetTextureColorMod(shown->texture, c.r, c.g, c.b);
    Sdl().SDL_SetTextureAlphaMod(shown->texture, c.a);
    Sdl().SDL_SetTextureBlendMode(shown->texture, mode);
    Sdl().SDL_RenderCopyExF(renderer_, shown->texture, nullptr, &dst, 0, nullptr, SDL_FLIP_NONE);
    return true;
}

// Draws one rectangle of the texture chosen by Use, in widget units with v running down. In an
// unrotated frame it is drawn at once, as row fills or a copy; otherwise it joins the batch as two
// triangles and appears at the next Flush.
void SdlDrawer::Quad(const Frame& f, float x0, float y0, float x1, float y1, float u0, float v0, float u1, float v1,
                     SDL_Color c) {
    if (x1 <= x0 || y1 <= y0) return;
    if (f.axy == 0 && f.ayx == 0 && batchTexture_) {
        // Upright quads go through the renderer's copy, which the software renderer blits far
        // faster than it rasterises triangles.
        Flush();
        // Texel rectangles need the texture's real size, which differs from the sprite's nominal
        // size when it was rasterised at another scale.
        int tw = 0, th = 0;
        Sdl().SDL_QueryTexture(batchTexture_, nullptr, nullptr, &tw, &th);
        SDL_FRect dst;
        SDL_Rect src;
        if (!UprightRects(f, x0, y0, x1, y1, u0, v0, u1, v1, tw, th, dst, src)) return;
        if (batchRows_) {
            // Flat fills and vertical gradients: rectangles cut to the screen, never a stretched copy.
            FillRows(dst, *batchRows_, v0, v1, f.ayy > 0, c);
            return;
        }
        ++stats_.copies;
        if (static_cast<int>(dst.w) != src.w || static_cast<int>(dst.h) != src.h) {
            SDL_Rect shown{static_cast<int>(dst.x), static_cast<int>(dst.y), static_cast<int>(dst.w), static_cast<int>(dst.h)};
            ++stats_.stretchedCopies;
            if (CutToScreen(shown)) stats_.stretchedPixels += static_cast<long long>(shown.w) * shown.h;
        }
        const SDL_BlendMode mode = batchOpaque_ && c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
        CountCopy(dst, mode, c);
        // A negative x axis means a mirrored widget, and a positive y axis one that is upside
        // down, since pixel y runs down. SoftCopy takes no flip, so such copies stay with SDL.
        const SDL_RendererFlip flip = static_cast<SDL_RendererFlip>((f.axx < 0 ? SDL_FLIP_HORIZONTAL : 0) |
                                                                    (f.ayy > 0 ? SDL_FLIP_VERTICAL : 0));
        if (flip == SDL_FLIP_NONE && SoftCopy(batchPixels_, src, dst, mode == SDL_BLENDMODE_BLEND, c, batchWhite_)) return;
        Sdl().SDL_SetTextureColorMod(batchTexture_, c.r, c.g, c.b);
        Sdl().SDL_SetTextureAlphaMod(batchTexture_, c.a);
        Sdl().SDL_SetTextureBlendMode(batchTexture_, mode);
        Sdl().SDL_RenderCopyExF(renderer_, batchTexture_, &src, &dst, 0, nullptr, flip);
        return;
    }
    // Indices count from the vertices already waiting: with 8 there, the quad adds 8, 9, 10 and 8,
    // 10, 11. The lower edge y0 takes v1, because local y runs up while v runs down.
    const int base = static_cast<int>(vertices_.size());
    vertices_.push_back({f.Map(x0, y0), c, {u0, v1}});
    vertices_.push_back({f.Map(x0, y1), c, {u0, v0}});
    vertices_.push_back({f.Map(x1, y1), c, {u1, v0}});
    vertices_.push_back({f.Map(x1, y0), c, {u1, v1}});
    for (int k : {0, 1, 2, 0, 2, 3}) indices_.push_back(base + k);
}

// `at` is the box the nine pieces are laid out in and `clip` the part of it that shows. They are
// equal for a plain sliced sprite and differ for a bar shorter than its caps.
void SdlDrawer::Sliced(const Frame& f, const CachedTexture& tex, const SpriteData& data, const Box& at, const Box& clip,
                       SDL_Color c) {
    QuadSpec quads[9];
    const int n = SliceQuads(data, at, clip, quads);
    if (DrawShown(f, tex, quads, n, c)) return;
    for (int i = 0; i < n; ++i) {
        const QuadSpec& q = quads[i];
        Quad(f, q.x0, q.y0, q.x1, q.y1, q.u0, q.v0, q.u1, q.v1, c);
    }
}

// Cuts a sprite into a 3x3 grid, column by column from the left and bottom to top, and returns how
// many pieces were written, at most nine. Borders come in the order left, bottom, right, top. A
// piece outside `clip` is still written, with its edges meeting or crossed, and is dropped later
// by UprightRects or Quad.
int SdlDrawer::SliceQuads(const SpriteData& data, const Box& at, const Box& clip, QuadSpec out[9]) {
    int n = 0;
    const float w = at.x1 - at.x0, h = at.y1 - at.y0;
    if (w <= 0 || h <= 0) return 0;
    const float nw = static_cast<float>(std::max(1, data.width)), nh = static_cast<float>(std::max(1, data.height));
    float l = static_cast<float>(data.border[0]), b = static_cast<float>(data.border[1]);
    float r = static_cast<float>(data.border[2]), t = static_cast<float>(data.border[3]);
    // Corners keep their size; a widget smaller than its borders shrinks all four by the same
    // factor, so a round corner stays round (a thin bar's caps stay half circles).
    float k = 1;
    // Borders of 16 + 16 on a width of 20 give k = 0.625, so the side borders become 10 each and
    // the top and bottom ones shrink alike.
    if (l + r > w && l + r > 0) k = std::min(k, w / (l + r));
    if (b + t > h && b + t > 0) k = std::min(k, h / (b + t));
    l *= k;
    r *= k;
    b *= k;
    t *= k;
    // The texture is cut at the full borders, not the shrunk ones, so a shrunk corner still shows
    // its whole artwork.
    float us[4] = {0, static_cast<float>(data.border[0]) / nw, 1 - static_cast<float>(data.border[2]) / nw, 1};
    float vs[4] = {1, 1 - static_cast<float>(data.border[1]) / nh, static_cast<float>(data.border[3]) / nh, 0};
    // Borders that meet leave the middle no texels to stretch: it takes the texels at the seam
    // (at least one of the texture as rasterised, whatever its scale).
    const float texelsX = std::max(1.0f, nw * SpriteScale()), texelsY = std::max(1.0f, nh * SpriteScale());
    // In a 32-wide sprite at scale 1, borders of 16 + 16 both cut at 0.5; the middle then takes
    // 0.46875 to 0.53125, one texel on either side of the seam. When the corners already fill the
    // width there is no middle to draw and the cuts stay.
    if ((us[2] - us[1]) * texelsX < 1 && w > l + r) {
        const float seam = (us[1] + us[2]) / 2;
        us[1] = std::clamp(seam - 1 / texelsX, 0.0f, 1.0f);
        us[2] = std::clamp(seam + 1 / texelsX, 0.0f, 1.0f);
    }
    if ((vs[1] - vs[2]) * texelsY < 1 && h > b + t) {
        const float seam = (vs[1] + vs[2]) / 2;
        vs[2] = std::clamp(seam - 1 / texelsY, 0.0f, 1.0f);
        vs[1] = std::clamp(seam + 1 / texelsY, 0.0f, 1.0f);
    }
    const float xs[4] = {at.x0, at.x0 + l, at.x1 - r, at.x1}, ys[4] = {at.y0, at.y0 + b, at.y1 - t, at.y1};
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            float x0 = xs[i], x1 = xs[i + 1], y0 = ys[j], y1 = ys[j + 1];
            float u0 = us[i], u1 = us[i + 1], v0 = vs[j + 1], v1 = vs[j];  // v runs down
            if (x1 <= x0 || y1 <= y0) continue;
            // Cut to the clip box, moving the texture coordinates along.
            if (x0 < clip.x0) {
                u0 += (u1 - u0) * (clip.x0 - x0) / (x1 - x0);
                x0 = clip.x0;
            }
            if (x1 > clip.x1) {
                // A piece from 0 to 10 with u from 0 to 0.5, cut at 4 on the right, ends at u =
                // 0.5 - 0.5 * 6 / 10 = 0.2.
                u1 -= (u1 - u0) * (x1 - clip.x1) / (x1 - x0);
                x1 = clip.x1;
            }
            if (y0 < clip.y0) {
                // The lower edge carries v1, so cutting from below lowers v1, and cutting from
                // above raises v0.
                v1 -= (v1 - v0) * (clip.y0 - y0) / (y1 - y0);
                y0 = clip.y0;
            }
            if (y1 > clip.y1) {
                v0 += (v1 - v0) * (y1 - clip.y1) / (y1 - y0);
                y1 = clip.y1;
            }
            out[n++] = QuadSpec{x0, y0, x1, y1, u0, v0, u1, v1};
        }
    }
    return n;
}

// Draws a sprite sliced, partly filled or stretched whole. Use has to come before the drawing,
// since both Quad and the radial fan take their texture from the batch state. Without a sprite, a
// texture or a positive size nothing is drawn.
void SdlDrawer::DrawSprite(const DrawItem& item, const UISprite& sprite) {
    const SpriteData* data = sprite.sprite();
    if (!data) return;
    const CachedTexture* tex = sprites_.Sprite(sprite.atlas, *data, sprite.isGrey(), SpriteScale());
    if (!tex) return;
    Use(tex->texture, tex->opaque, tex->rowsUniform ? &tex->rowColors : nullptr, tex->pixels);
    const float w = static_cast<float>(sprite.width), h = static_cast<float>(sprite.height);
    if (w <= 0 || h <= 0) return;
    const Frame f = MakeFrame(item, w, h);
    const SDL_Color c = ToSdl(item.tint);

    if (sprite.type == SpriteType::Sliced) {
        Sliced(f, *tex, *data, {0, 0, w, h}, {0, 0, w, h}, c);
        return;
    }
    if (sprite.type == SpriteType::Filled) {
        const float amount = std::clamp(sprite.fillAmount, 0.0f, 1.0f);
        if (amount <= 0) return;
        const bool bordered = data->border[0] + data->border[1] + data->border[2] + data->border[3] > 0;
        if (bordered && sprite.fillDirection != FillDirection::Radial360) {
            // A bar with round caps: the sliced sprite at the filled length, so its caps keep their
            // shape however long the bar; shorter than its two caps, it is cut off instead.
            const bool horizontal = sprite.fillDirection == FillDirection::Horizontal;
            const float full = horizontal ? w : h, across = horizontal ? h : w;
            const float along = horizontal ? static_cast<float>(data->border[0] + data->border[2])
                                           : static_cast<float>(data->border[1] + data->border[3]);
            const float sideways = horizontal ? static_cast<float>(data->border[1] + data->border[3])
                                              : static_cast<float>(data->border[0] + data->border[2]);
            // The same shrink SliceQuads applies when the bar is thinner than its borders, so
            // `along * k` is the length the two caps really take.
            const float k = sideways > across && sideways > 0 ? across / sideways : 1.0f;
            // For a bar of 100x20 with borders of 10, an amount of 0.5 is laid out and shown at
            // 50. At 0.1 it is laid out at 20, the length of both caps, and cut to 10; inverted,
            // it is laid out from 80 and shown from 90.
            const float filled = amount * full, drawn = std::min(full, std::max(filled, along * k));
            const float start = sprite.invertFill ? full - drawn : 0, clipStart = sprite.invertFill ? full - filled : 0;
            if (horizontal) Sliced(f, *tex, *data, {start, 0, start + drawn, h}, {clipStart, 0, clipStart + filled, h}, c);
            else Sliced(f, *tex, *data, {0, start, w, start + drawn}, {0, clipStart, w, clipStart + filled}, c);
            return;
        }
        if (sprite.fillDirection == FillDirection::Horizontal) {
            // An amount of 0.25 shows the first quarter of the width, or 0.75 to 1 when inverted.
            // u follows the same range, so the picture is uncovered and not squeezed.
            const float a = sprite.invertFill ? 1 - amount : 0, b = sprite.invertFill ? 1 : amount;
            Quad(f, a * w, 0, b * w, h, a, 0, b, 1, c);
        } else if (sprite.fillDirection == FillDirection::Vertical) {
            const float a = sprite.invertFill ? 1 - amount : 0, b = sprite.invertFill ? 1 : amount;
            // v runs down, so the range is turned over: the lowest quarter of the height shows v
            // from 0.75 to 1.
            Quad(f, 0, a * h, w, b * h, 0, 1 - b, 1, 1 - a, c);
        } else {
            // Radial: a fan from the centre, starting at twelve o'clock, clockwise (anticlockwise
            // when inverted). Points run along the sprite's edge in a unit square.
            const float total = amount * 2 * 3.14159265f;
            std::vector<float> angles{0};
            // The outline turns at 45, 135, 225 and 315 degrees, so a corner the sweep passes
            // needs its own point; half a turn gives 0, 45, 135 and 180. The strict comparison
            // keeps an end angle equal to a corner from being listed twice.
            for (int k = 0; k < 4; ++k) {
                const float corner = (0.25f + 0.5f * static_cast<float>(k)) * 3.14159265f;
                if (corner < total) angles.push_back(corner);
            }
            angles.push_back(total);
            const int centre = static_cast<int>(vertices_.size());
            // Takes a point in a square from -1 to 1 and derives both its widget position and its
            // texture coordinate: (0, 0) is the centre, with u and v at 0.5.
            auto vertex = [&](float nx, float ny) {
                const float lx = (nx + 1) * 0.5f * w, ly = (ny + 1) * 0.5f * h;
                vertices_.push_back({f.Map(lx, ly), c, {(nx + 1) * 0.5f, 1 - (ny + 1) * 0.5f}});
            };
            vertex(0, 0);
            for (float a : angles) {
                float dx = std::sin(a), dy = std::cos(a);
                if (sprite.invertFill) dx = -dx;
                // Dividing by the larger component moves the direction out to the square's edge,
                // so 45 degrees becomes (1, 1). Sine and cosine are not zero together, so m is
                // above zero.
                const float m = std::max(std::fabs(dx), std::fabs(dy));
                vertex(dx / m, dy / m);
            }
            // The centre vertex is followed by one vertex per angle, and two neighbours make a
            // triangle with it: four angles give three triangles.
            for (std::size_t k = 1; k + 1 < angles.size() + 1; ++k) {
                indices_.push_back(centre);
                indices_.push_back(centre + static_cast<int>(k));
                indices_.push_back(centre + static_cast<int>(k) + 1);
            }
        }
        return;
    }
    const QuadSpec whole{0, 0, w, h, 0, 0, 1, 1};
    if (!DrawShown(f, *tex, &whole, 1, c)) Quad(f, 0, 0, w, h, 0, 0, 1, 1, c);
}

void SdlDrawer::DrawTextureItem(const DrawItem& item, const UITexture& texture) {
    // A texture path may also name an atlas sprite ("Game/Plate"), which keeps texture widgets
    // usable without bitmap files.
    const bool grey = texture.material == "Custom/Gray";
    const CachedTexture* tex = nullptr;
    const std::size_t slash = texture.texturePath.find('/');
    // "Game/Plate" looks for "Atlas/Game" first and then for the sprite "Plate" in it. A miss at
    // one of these steps leaves `tex` null, and the whole path is then loaded as a file.
    if (slash != std::string::npos && !Resources::Locate("Atlas/" + texture.texturePath.substr(0, slash)).empty()) {
        if (const AtlasData* atlas = AtlasData::Find(texture.texturePath.substr(0, slash))) {
            if (const SpriteData* s = atlas->GetSprite(texture.texturePath.substr(slash + 1))) {
                tex = sprites_.Sprite(atlas->name(), *s, grey, SpriteScale());
            }
        }
    }
    if (!tex) tex = sprites_.File(texture.texturePath, grey);
    if (!tex) return;
    const float w = static_cast<float>(texture.width), h = static_cast<float>(texture.height);
    if (w <= 0 || h <= 0) return;
    Use(tex->texture, tex->opaque, tex->rowsUniform ? &tex->rowColors : nullptr, tex->pixels);
    const Frame f = MakeFrame(item, w, h);
    const QuadSpec whole{0, 0, w, h, 0, 0, 1, 1};
    if (!DrawShown(f, *tex, &whole, 1, ToSdl(item.tint))) Quad(f, 0, 0, w, h, 0, 0, 1, 1, ToSdl(item.tint));
}

// Places a label's runs and hands those with a texture to `emit` as a quad in widget units with
// its colour. Bounds and DrawLabel both go through it, so the measured area follows what is drawn.
// Calls come in draw order, effects below the text. `emit` must not lay out another label, because
// runTextures_ is shared.
template <typename Emit>
void SdlDrawer::LayoutLabel(const DrawItem& item, const UILabel& label, Emit&& emit) {
    const auto& lines = label.Lines();
    if (lines.empty()) return;
    const float w = static_cast<float>(label.width), h = static_cast<float>(label.height);
    const Frame f = MakeFrame(item, std::max(w, 1.0f), std::max(h, 1.0f));
    // Pixels per local unit, along each axis (scale tweens enlarge text too).
    const float sx = std::hypot(f.axx, f.axy), sy = std::hypot(f.ayx, f.ayy);
    // A label scaled to nothing has no size to rasterise at, and the divisions by sx and sy below
    // need both above zero.
    if (sx <= 0 || sy <= 0) return;
    const int size = label.finalFontSize();
    // Text is rasterised at its size on screen: 24 units at 0.5 pixels per unit become 12 pixels,
    // and at least 1.
    const int pixelSize = std::max(1, static_cast<int>(std::lround(static_cast<float>(size) * sy)));
    const float lineHeight = label.lineHeight();
    // One spacing is taken off, as none follows the last line: three lines of 30 with a spacing of
    // 6 make 84.
    const float blockHeight = static_cast<float>(lines.size()) * lineHeight - label.spacingY;

    // The block sits at the top, bottom or middle of the box, following the pivot.
    const Vector3 pivot = UIWidget::PivotOffset(label.pivot);
    float top;
    // Local y runs up, so `top` is measured from the bottom of the box: a block 40 high, centred
    // in a box of 100, starts at 70.
    if (pivot.y > 0.75f) top = h;
    else if (pivot.y < 0.25f) top = blockHeight;
    else top = (h + blockHeight) * 0.5f;

    struct Offset {
        float dx, dy;
    };
    Offset effects[8];
    std::size_t effectCount = 0;
    if (label.effect == LabelEffect::Shadow) {
        effects[effectCount++] = {label.effectDistance, -label.effectDistance};
    } else if (label.effect == LabelEffect::Outline) {
        const float d = label.effectDistance;
        for (const Offset o : {Offset{-d, 0}, Offset{d, 0}, Offset{0, -d}, Offset{0, d}, Offset{-d, -d}, Offset{d, -d},
                               Offset{-d, d}, Offset{d, d}})
            effects[effectCount++] = o;
    }
    Color effectColor = label.effectColor;
    // Effects fade along with the widget: an effect alpha of 0.5 under a tint alpha of 0.8 gives
    // 0.4.
    effectColor.a *= item.tint.a;
    const SDL_Color effectSdl = ToSdl(effectColor);

    // Each run's texture, looked up once for every pass (an outline draws the text nine times).
    std::vector<const TextTexture*>& runTextures = runTextures_;
    // Entries follow the order of lines and runs, which the loops below rely on when they step
    // through with lineFirst. An entry may be null when a run has no texture.
    runTextures.clear();
    for (const TextLine& line : lines) {
        for (const TextRun& run : line.runs) runTextures.push_back(texts_.Get(label.font, pixelSize, run.text));
    }
    // Pass 0 draws the effect copies and pass 1 the text over them; without effects, pass 0 is
    // skipped.
    for (int pass = effectCount == 0 ? 1 : 0; pass < 2; ++pass) {
        const std::size_t offsets = pass == 0 ? effectCount : 1;
        for (std::size_t e = 0; e < offsets; ++e) {
            const float ex = pass == 0 ? effects[e].dx : 0, ey = pass == 0 ? effects[e].dy : 0;
            std::size_t lineFirst = 0;  // the line's first run in runTextures
            for (std::size_t i = 0; i < lines.size(); ++i) {
                const TextLine& line = lines[i];
                const TextTexture* const* textures = runTextures.data() + lineFirst;
                lineFirst += line.runs.size();
                // Align on the width the font really draws (the layout may have measured with
                // another face).
                float drawnWidth = 0;
                for (std::size_t r = 0; r < line.runs.size(); ++r) {
                    const TextTexture* tex = textures[r];
                    // Texture widths are pixels while the layout is in widget units: 60 pixels at
                    // 0.5 pixels per unit are 120 units. A run without a texture counts with its
                    // layout width, here and where x advances below, so its neighbours keep their
                    // places.
                    drawnWidth += tex ? static_cast<float>(tex->width) / sx : line.runs[r].width;
                }
                float x = 0;
                if (label.alignment == TextAlignment::Center) x = (w - drawnWidth) * 0.5f;
                else if (label.alignment == TextAlignment::Right) x = w - drawnWidth;
                const float lineTop = top - static_cast<float>(i) * lineHeight;
                // Runs are centred half a font size below the line's top, whatever the line
                // height, so added line spacing falls beneath the text.
                const float centreY = lineTop - static_cast<float>(size) * 0.5f;
                for (std::size_t r = 0; r < line.runs.size(); ++r) {
                    const TextRun& run = line.runs[r];
                    const TextTexture* tex = textures[r];
                    if (tex) {
                        // Drawn at its own pixel size, so glyphs stay crisp.
                        const float lw = static_cast<float>(tex->width) / sx, lh = static_cast<float>(tex->height) / sy;
                        SDL_Color c = effectSdl;
                        if (pass == 1) {
                            // A coloured run replaces the tint's colour but still fades with the
                            // widget: run alpha 0.5 under tint alpha 0.8 gives 0.4.
                            Color rc = run.colored ? run.color : item.tint;
                            rc.a = item.tint.a * (run.colored ? run.color.a : 1.0f);
                            c = ToSdl(rc);
                        }
                        const float x0 = x + ex, y0 = centreY - lh * 0.5f + ey;
                        emit(*tex, f, x0, y0, x0 + lw, y0 + lh, c);
                        x += lw;
                    } else {
                        x += run.width;
                    }
                }
            }
        }
    }
}

void SdlDrawer::DrawLabel(const DrawItem& item, const UILabel& label) {
    LayoutLabel(item, label, [&](const TextTexture& tex, const Frame& f, float x0, float y0, float x1, float y1, SDL_Color c) {
        // Passed as not opaque, since the space around the glyphs is transparent and must be
        // blended.
        Use(tex.texture, false, nullptr, tex.pixels, tex.white);
        // Set after Use, which resets the ink to unknown, and before Quad, whose SoftCopy uses it
        // to skip the empty margins.
        batchInk_ = SDL_Rect{tex.inkX, tex.inkY, tex.inkW, tex.inkH};
        Quad(f, x0, y0, x1, y1, 0, 0, 1, 1, c);
    });
}

}  // namespace engine
