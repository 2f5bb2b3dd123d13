#pragma once
// Draws a frame's DrawList onto an SDL renderer: sprites (simple, nine-sliced, filled
// horizontally, vertically or radially; grey material desaturated), textures and label text
// (coloured runs, alignment, shadow or outline, clip rectangles), all tinted with the item's
// colour and alpha and placed by the item's corners, so rotation and scale come for free.
// Shared by the window and the offscreen backends.
#include "engine/render/SpriteRasterizer.h"
#include "engine/render/SpriteTextureCache.h"
#include "engine/render/TextTextureCache.h"
#include "engine/ui/Color.h"

#include <SDL2/SDL.h>

#include <vector>

namespace engine {

class DrawList;
struct DrawItem;
class UISprite;
class UITexture;
class UILabel;
struct TextTexture;

class SdlDrawer {
public:
    explicit SdlDrawer(SDL_Renderer* renderer);

    // Clears the target to `background` and draws every item in order. Uses engine::Screen's
    // size and the UI root's mapping from UI units to pixels.
    void Draw(const DrawList& list, const Color& background);
    // Redraws only `region` (pixels): cleared to `background`, then the items that touch it.
    // A frame drawn as several regions calls NextFrame once before them (Draw does it itself).
    void DrawRegion(const DrawList& list, const Color& background, const SDL_Rect& region);
    void NextFrame();
    // Where the renderer is SDL's software one: the window whose surface it draws into, or the
    // surface itself. Upright 1:1 copies are then blended straight into those pixels (SoftBlit),
    // pixel for pixel as SDL blends them, and stretched pictures are kept as pixels only.
    void UseSoftwareTarget(SDL_Window* window, SDL_Surface* surface);
    // The screen pixels an item may touch: its corners, or for text the runs it draws with their
    // outline or shadow (an empty rectangle when it draws none).
    SDL_Rect Bounds(const DrawItem& item);

    // While set, DrawRegion takes each item's bounds from here (by its index in the list) instead
    // of measuring it again.
    void UseItemBounds(const std::vector<SDL_Rect>* bounds) { itemBounds_ = bounds; }

    // Texture pixels per natural sprite pixel at the current screen size (quantised, so a
    // window resize does not rebuild sprites at every step).
    static float SpriteScale();

    // What the last frame (a Draw, or the regions after a NextFrame) cost the renderer: copies of
    // textures (stretched ones and the screen pixels they covered), rectangle fills and triangles;
    // the screen pixels of the copies by how they were drawn: copied outright (opaque), blended
    // pixel by pixel, or blended with a colour or alpha modulation (SDL's slowest blit); and the
    // pixels of the regions redrawn (the whole screen for a Draw).
    struct Stats {
        int copies = 0, stretchedCopies = 0, fills = 0, triangles = 0;
        long long stretchedPixels = 0, fillPixels = 0;
        long long opaquePixels = 0, blendedPixels = 0, modulatedPixels = 0, regionPixels = 0;
        long long softPixels = 0;  // of those, the pixels SoftBlit drew (cut to the clip)
    };
    const Stats& stats() const { return stats_; }

    SDL_Renderer* renderer() const { return renderer_; }
    std::size_t spriteTextureCount() const { return sprites_.size(); }
    std::size_t textTextureCount() const { return texts_.size(); }
    std::size_t textTextureBytes() const { return texts_.bytes(); }
    // Pictures of stretched sprites kept at their shown size, and the bytes they may take.
    std::size_t shownTextureCount() const { return sprites_.shownCount(); }
    std::size_t shownTextureBytes() const { return sprites_.shownBytes(); }
    void SetShownTextureBudget(std::size_t bytes) { sprites_.SetShownBudget(bytes); }
    void ClearCaches();

private:
    // The widget's local frame in pixels: a local point (x, y), y up, lands at
    // origin + x * ax + y * ay.
    struct Frame {
        float ox, oy, axx, axy, ayx, ayy;
        SDL_FPoint Map(float x, float y) const { return {ox + x * axx + y * ayx, oy + x * axy + y * ayy}; }
    };
    static Frame MakeFrame(const DrawItem& item, float width, float height);

    void DrawSprite(const DrawItem& item, const UISprite& sprite);
    void DrawTextureItem(const DrawItem& item, const UITexture& texture);
    void DrawLabel(const DrawItem& item, const UILabel& label);
    // Places the label's runs: emit(texture, frame, x0, y0, x1, y1, colour) per run drawn, in
    // drawing order (outline or shadow passes first), in local units.
    template <typename Emit>
    void LayoutLabel(const DrawItem& item, const UILabel& label, Emit&& emit);
    // A quad in local units (x0,y0)-(x1,y1) with texture coordinates (u0,v0)-(u1,v1), v down.
    void Quad(const Frame& f, float x0, float y0, float x1, float y1, float u0, float v0, float u1, float v1, SDL_Color c);
    // The pixels an upright quad covers (edges on whole pixels) and the texels of a `tw` x `th`
    // texture it shows; false when it shows nothing.
    static bool UprightRects(const Frame& f, float x0, float y0, float x1, float y1, float u0, float v0, float u1, float v1,
                             int tw, int th, SDL_FRect& dst, SDL_Rect& src);
    // A rectangle in local units.
    struct Box {
        float x0, y0, x1, y1;
    };
    // A quad's corners in local units and its texture coordinates, as Quad takes them.
    struct QuadSpec {
        float x0, y0, x1, y1, u0, v0, u1, v1;
    };
    // The quads of the nine-sliced sprite over `at`, cut to `clip`; returns how many (at most 9).
    static int SliceQuads(const SpriteData& data, const Box& at, const Box& clip, QuadSpec out[9]);
    // The nine-sliced sprite (texture `tex`) over `at`, drawn only inside `clip`.
    void Sliced(const Frame& f, const CachedTexture& tex, const SpriteData& data, const Box& at, const Box& clip, SDL_Color c);
    // Draws `quads` of `base` as one 1:1 copy of the picture they make at their shown size, when
    // some are stretched and that picture is kept; false when the caller draws them itself.
    bool DrawShown(const Frame& f, const CachedTexture& base, const QuadSpec* quads, int count, SDL_Color c);
    // Makes `texture` the one the next quads draw; `opaque` ones skip blending when untinted.
    // `pixels`, when given, are the texture's own, for SoftBlit.
    void Use(SDL_Texture* texture, bool opaque = false, const std::vector<unsigned>* rows = nullptr,
             SDL_Surface* pixels = nullptr, bool white = false);
    // Draws `src` of `pixels` 1:1 at `dst` (screen pixels) straight into the software target,
    // blended or copied, tinted by `c`; false when that cannot be done exactly as SDL does it.
    // `white`: every pixel of `pixels` is white (SoftBlit::Blend).
    bool SoftCopy(const SDL_Surface* pixels, const SDL_Rect& src, const SDL_FRect& dst, bool blend, SDL_Color c,
                  bool white = false);
    // Starts a frame: counters, the sprite cache's frame, and the software target's surface.
    void BeginFrame();
    // Fills `dst` (pixels) with the texture rows `v0`..`v1` of `rows`, each tinted by `c`.
    void FillRows(const SDL_FRect& dst, const std::vector<unsigned>& rows, float v0, float v1, bool flipV, SDL_Color c);
    // `r` cut to the screen and the clip rectangle; false when nothing is left.
    bool CutToScreen(SDL_Rect& r) const;
    // Counts the screen pixels of a copy to `dst` drawn in `mode` with tint `c`.
    void CountCopy(const SDL_FRect& dst, SDL_BlendMode mode, SDL_Color c);
    void SetClip(const DrawItem& item);
    void DrawItems(const DrawList& list);
    void Flush();

    SDL_Renderer* renderer_;
    SpriteRasterizer rasterizer_;
    SpriteTextureCache sprites_;
    TextTextureCache texts_;
    SDL_Texture* batchTexture_ = nullptr;
    bool batchOpaque_ = false;
    const std::vector<unsigned>* batchRows_ = nullptr;
    SDL_Surface* batchPixels_ = nullptr;
    bool batchWhite_ = false;
    SDL_Rect batchInk_{0, 0, -1, -1};  // the texture's inked part, when known (w < 0: not known)
    SDL_Window* softWindow_ = nullptr;
    SDL_Surface* softSurface_ = nullptr;
    SDL_Surface* soft_ = nullptr;  // this frame's target, when SoftBlit can write it
    SDL_Rect viewport_{};
    Stats stats_;
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
    std::vector<ShownPiece> pieces_;
    std::vector<const TextTexture*> runTextures_;
    bool clipOn_ = false;
    bool regionOn_ = false;
    SDL_Rect region_{};
    SDL_Rect clipRect_{};
    const std::vector<SDL_Rect>* itemBounds_ = nullptr;
};

}  // namespace engine
