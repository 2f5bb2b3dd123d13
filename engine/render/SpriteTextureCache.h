#pragma once
// Textures of atlas sprites and texture files for one SDL renderer. A sprite is rasterised the
// first time it is drawn, at the scale of the screen (so it is drawn 1:1 and stays sharp), and
// kept; its grey twin ("Custom/Gray") is made from the same pixels on first need. Only a change
// of screen scale (a window resize across a scale step) builds a sprite again.
//
// A sprite shown stretched (a background, a panel, a nine-slice, a plate) is also kept at the
// size it is shown: its pieces are stretched once into a picture of that size, and later frames
// copy that picture 1:1. Those pictures are bounded by bytes and by count (kShownBudgetBytes,
// kShownMaxCount), the least recently drawn going first; a picture drawn in the current frame is
// never dropped (its texture may wait in a batch), so a new one that fits only by dropping those
// is not made. One is made only for a size drawn in two frames, so a scale tween does not fill
// the cache with sizes seen once.
#include <SDL2/SDL_rect.h>

#include <cstdint>
#include <list>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace engine {

struct SpriteData;
class SpriteRasterizer;

struct CachedTexture {
    SDL_Texture* texture = nullptr;
    int width = 0, height = 0;  // texture pixels
    float scale = 0;            // texture pixels per natural sprite pixel
    bool opaque = false;        // every pixel fully opaque: drawn without blending when untinted
    // Every pixel of a row is the same (a flat fill or a vertical gradient): drawn as filled
    // rectangles, one per row, however far it is stretched. `rowColors` is straight ARGB, top first.
    bool rowsUniform = false;
    std::vector<unsigned> rowColors;
    // The texture's pixels, kept to make its shown sizes from (a shown picture kept as pixels
    // only has these and no texture).
    SDL_Surface* pixels = nullptr;
    std::uint64_t id = 0;           // tells textures apart after one is made again
};

// One piece of a shown picture: texels of the sprite's texture and where they land, in pixels
// of the picture.
struct ShownPiece {
    SDL_Rect src, dst;
};

class SpriteTextureCache {
public:
    // What the shown pictures may take together. Two full 1080 x 1920 screens: at that size a
    // full-screen picture is 8 MB, and the main view with one window over it keeps within it;
    // more only held pictures of windows long closed (each an hour's growth of the process).
    static constexpr std::size_t kShownBudgetBytes = 16u << 20;
    // And how many, so that many small pictures do not pile up under the byte budget either.
    static constexpr std::size_t kShownMaxCount = 256;

    SpriteTextureCache(SDL_Renderer* renderer, SpriteRasterizer& rasterizer);
    ~SpriteTextureCache();
    SpriteTextureCache(const SpriteTextureCache&) = delete;
    SpriteTextureCache& operator=(const SpriteTextureCache&) = delete;

    // The sprite's texture at `scale`, or none when it cannot be drawn.
    const CachedTexture* Sprite(const std::string& atlas, const SpriteData& sprite, bool grey, float scale);
    // A texture file under resources/ (png, jpg, bmp; path with or without extension), or none.
    const CachedTexture* File(const std::string& path, bool grey);

    // `base` (from Sprite or File) drawn as `pieces` into a picture of `width` x `height`, or none
    // while that picture is not worth making (seen in one frame only, larger than the budget).
    const CachedTexture* Shown(const CachedTexture& base, const std::vector<ShownPiece>& pieces, int width, int height);
    // A new frame starts: a shown size seen again from now on is made, and the pictures are
    // brought back within their bounds (nothing of the last frame waits in a batch any more).
    void NextFrame() {
        ++frame_;
        Evict();
    }
    // Shown pictures made from now on are kept as pixels only, with no texture (a software
    // renderer's drawer blends them straight from those pixels).
    void KeepShownAsPixels(bool on) { shownAsPixels_ = on; }
    // Bytes the shown pictures may take together (the least recently drawn go beyond it).
    void SetShownBudget(std::size_t bytes);
    std::size_t shownBudget() const { return shownBudget_; }
    std::size_t shownBytes() const { return shownBytes_; }
    std::size_t shownCount() const { return shown_.size(); }
    // Screen pixels stretched to make shown pictures since the last call.
    long long TakeBuiltPixels();

    void Clear();
    std::size_t size() const { return entries_.size(); }

private:
    struct ShownEntry {
        CachedTexture texture;
        std::size_t bytes = 0;
        std::uint64_t drawnFrame = 0;
        std::list<std::string>::iterator use;
    };
    // Drops the least recently drawn pictures, none drawn in the current frame, until `incoming`
    // more bytes and one more picture fit; false when they still do not.
    bool Evict(std::size_t incoming = 0);

    SDL_Renderer* renderer_;
    SpriteRasterizer& rasterizer_;
    std::map<std::string, CachedTexture> entries_;
    std::unordered_map<std::string, ShownEntry> shown_;
    std::list<std::string> recent_;  // shown pictures, most recently drawn first
    std::unordered_map<std::string, std::uint64_t> seen_;  // shown sizes not made yet: the frame seen
    std::size_t shownBytes_ = 0, shownBudget_ = kShownBudgetBytes;
    std::uint64_t frame_ = 1, nextId_ = 1;
    long long builtPixels_ = 0;
    bool shownAsPixels_ = false;
};

}  // namespace engine
