#include "engine/render/SpriteTextureCache.h"

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/render/SpriteRasterizer.h"
#include "engine/ui/AtlasData.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

namespace engine {
namespace {

bool IsOpaque(SDL_Surface* surface) {
    if (surface->format->format != SDL_PIXELFORMAT_ARGB8888) return false;
    for (int y = 0; y < surface->h; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface->pixels) + y * surface->pitch);
        for (int x = 0; x < surface->w; ++x) {
            if ((row[x] >> 24) != 0xFF) return false;
        }
    }
    return true;
}

// Rows of one colour each, or nothing. Wider than tall sprites are left to the copy: a horizontal
// band of few rows is cheap to copy and rarely stretched.
std::vector<unsigned> UniformRows(SDL_Surface* surface) {
    if (surface->format->format != SDL_PIXELFORMAT_ARGB8888 || surface->h > 256) return {};
    std::vector<unsigned> rows;
    rows.reserve(static_cast<std::size_t>(surface->h));
    for (int y = 0; y < surface->h; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface->pixels) + y * surface->pitch);
        for (int x = 1; x < surface->w; ++x) {
            if (row[x] != row[0]) return {};
        }
        rows.push_back(row[0]);
    }
    return rows;
}

CachedTexture Upload(SDL_Renderer* renderer, SDL_Surface* surface, float scale) {
    CachedTexture out;
    if (!surface) return out;
    out.opaque = IsOpaque(surface);
    out.rowColors = UniformRows(surface);
    out.rowsUniform = !out.rowColors.empty();
    out.texture = SDL_CreateTextureFromSurface(renderer, surface);
    if (out.texture) {
        SDL_SetTextureBlendMode(out.texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(out.texture, SDL_ScaleModeLinear);
        out.width = surface->w;
        out.height = surface->h;
        out.scale = scale;
    }
    return out;
}

}  // namespace

SpriteTextureCache::SpriteTextureCache(SDL_Renderer* renderer, SpriteRasterizer& rasterizer)
    : renderer_(renderer), rasterizer_(rasterizer) {}

SpriteTextureCache::~SpriteTextureCache() { Clear(); }

void SpriteTextureCache::Clear() {
    for (auto& [key, entry] : entries_) {
        if (entry.texture) SDL_DestroyTexture(entry.texture);
    }
    entries_.clear();
}

const CachedTexture* SpriteTextureCache::Sprite(const std::string& atlas, const SpriteData& sprite, bool grey, float scale) {
    const std::string key = atlas + '\n' + sprite.name + (grey ? "\ngrey" : "");
    auto it = entries_.find(key);
    if (it != entries_.end()) {
        if (it->second.scale == scale) return it->second.texture ? &it->second : nullptr;
        if (it->second.texture) SDL_DestroyTexture(it->second.texture);
        entries_.erase(it);
    }
    SDL_Surface* surface = rasterizer_.Rasterize(sprite, scale);
    if (surface && grey) SpriteRasterizer::Desaturate(surface);
    CachedTexture entry = Upload(renderer_, surface, scale);
    entry.scale = scale;  // a failed sprite is remembered too, so it is not retried every frame
    if (surface) SDL_FreeSurface(surface);
    auto& stored = entries_[key] = entry;
    return stored.texture ? &stored : nullptr;
}

const CachedTexture* SpriteTextureCache::File(const std::string& path, bool grey) {
    const std::string key = "file\n" + path + (grey ? "\ngrey" : "");
    auto it = entries_.find(key);
    if (it != entries_.end()) return it->second.texture ? &it->second : nullptr;
    std::string file = Resources::Locate(path);
    for (const char* ext : {".png", ".jpg", ".bmp"}) {
        if (!file.empty()) break;
        file = Resources::Locate(path + ext);
    }
    CachedTexture entry;
    if (file.empty()) {
        Log::Warning("texture '" + path + "' is missing");
    } else if (SDL_Surface* loaded = IMG_Load(file.c_str())) {
        SDL_Surface* argb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(loaded);
        if (argb && grey) SpriteRasterizer::Desaturate(argb);
        entry = Upload(renderer_, argb, 1);
        if (argb) SDL_FreeSurface(argb);
    } else {
        Log::Warning("texture '" + path + "' cannot be read: " + IMG_GetError());
    }
    auto& stored = entries_[key] = entry;
    return stored.texture ? &stored : nullptr;
}

}  // namespace engine
