#pragma once
// Textures of atlas sprites and texture files for one SDL renderer. A sprite is rasterised the
// first time it is drawn, at the scale of the screen (so it is drawn 1:1 and stays sharp), and
// kept; its grey twin ("Custom/Gray") is made from the same pixels on first need. Only a change
// of screen scale (a window resize across a scale step) builds a sprite again.
#include <map>
#include <string>
#include <vector>

struct SDL_Renderer;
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
};

class SpriteTextureCache {
public:
    SpriteTextureCache(SDL_Renderer* renderer, SpriteRasterizer& rasterizer);
    ~SpriteTextureCache();
    SpriteTextureCache(const SpriteTextureCache&) = delete;
    SpriteTextureCache& operator=(const SpriteTextureCache&) = delete;

    // The sprite's texture at `scale`, or none when it cannot be drawn.
    const CachedTexture* Sprite(const std::string& atlas, const SpriteData& sprite, bool grey, float scale);
    // A texture file under resources/ (png, jpg, bmp; path with or without extension), or none.
    const CachedTexture* File(const std::string& path, bool grey);

    void Clear();
    std::size_t size() const { return entries_.size(); }

private:
    SDL_Renderer* renderer_;
    SpriteRasterizer& rasterizer_;
    std::map<std::string, CachedTexture> entries_;
};

}  // namespace engine
