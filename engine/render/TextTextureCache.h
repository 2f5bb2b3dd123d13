#pragma once
// Rendered runs of label text for one SDL renderer, kept while they are drawn. A run is rendered
// once in white at its pixel size and tinted per draw, so colour changes, shadows and outlines
// reuse the same texture. Runs not drawn for a second are dropped, so a counter that changes
// every frame does not pile up textures, and at the end of every frame the runs are brought
// within kBudgetBytes and kMaxCount, the least recently drawn going first, so a screen full of
// new numbers (payouts, a fast counter at 1080 x 1920) cannot grow the process either.
#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace engine {

struct TextTexture {
    SDL_Texture* texture = nullptr;
    SDL_Surface* pixels = nullptr;  // the run as rendered, kept where a software target blends it
    bool white = false;             // every one of those pixels is white, only its alpha varying
    // The part of the run with any ink (pixels not fully transparent), in its pixels; the rest
    // changes nothing where it is drawn. Empty for a run of spaces.
    int inkX = 0, inkY = 0, inkW = 0, inkH = 0;
    int width = 0, height = 0;
    std::int64_t lastUsed = 0;
};

class TextTextureCache {
public:
    // Runs unused for this many frames are released.
    static constexpr std::int64_t kKeepFrames = 60;
    // What the runs may take together after a frame: a few screens of text.
    static constexpr std::size_t kBudgetBytes = 8u << 20;
    static constexpr std::size_t kMaxCount = 1024;

    explicit TextTextureCache(SDL_Renderer* renderer) : renderer_(renderer) {}
    ~TextTextureCache();
    TextTextureCache(const TextTextureCache&) = delete;
    TextTextureCache& operator=(const TextTextureCache&) = delete;

    // The run `utf8` in `font` at `pixelSize`, or none (empty text, no font).
    const TextTexture* Get(const std::string& font, int pixelSize, const std::string& utf8);
    // Runs rendered from now on keep their pixels beside the texture (TextTexture::pixels).
    void KeepPixels(bool on) { keepPixels_ = on; }
    // Called once per drawn frame: ages entries, drops stale ones now and then and the least
    // recently drawn beyond the bounds.
    void EndFrame();
    void Clear();
    std::size_t size() const { return entries_.size(); }
    std::size_t bytes() const { return bytes_; }

private:
    SDL_Renderer* renderer_;
    std::unordered_map<std::string, TextTexture> entries_;
    std::int64_t frame_ = 0;
    std::size_t bytes_ = 0;
    bool keepPixels_ = false;
};

}  // namespace engine
