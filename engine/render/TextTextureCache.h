#pragma once
// Rendered runs of label text for one SDL renderer, kept while they are drawn. A run is rendered
// once in white at its pixel size and tinted per draw, so colour changes, shadows and outlines
// reuse the same texture. Runs not drawn for a second are dropped, so a counter that changes
// every frame does not pile up textures.
#include <cstdint>
#include <string>
#include <unordered_map>

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

struct TextTexture {
    SDL_Texture* texture = nullptr;
    int width = 0, height = 0;
    std::int64_t lastUsed = 0;
};

class TextTextureCache {
public:
    // Runs unused for this many frames are released.
    static constexpr std::int64_t kKeepFrames = 60;

    explicit TextTextureCache(SDL_Renderer* renderer) : renderer_(renderer) {}
    ~TextTextureCache();
    TextTextureCache(const TextTextureCache&) = delete;
    TextTextureCache& operator=(const TextTextureCache&) = delete;

    // The run `utf8` in `font` at `pixelSize`, or none (empty text, no font).
    const TextTexture* Get(const std::string& font, int pixelSize, const std::string& utf8);
    // Called once per drawn frame: ages entries and drops stale ones now and then.
    void EndFrame();
    void Clear();
    std::size_t size() const { return entries_.size(); }

private:
    SDL_Renderer* renderer_;
    std::unordered_map<std::string, TextTexture> entries_;
    std::int64_t frame_ = 0;
};

}  // namespace engine
