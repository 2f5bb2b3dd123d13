#include "engine/render/TextTextureCache.h"

#include "engine/render/FontLibrary.h"
#include "engine/sdl/SdlApi.h"


namespace engine {

TextTextureCache::~TextTextureCache() { Clear(); }

void TextTextureCache::Clear() {
    for (auto& [key, entry] : entries_) {
        if (entry.texture) Sdl().SDL_DestroyTexture(entry.texture);
    }
    entries_.clear();
}

const TextTexture* TextTextureCache::Get(const std::string& font, int pixelSize, const std::string& utf8) {
    if (utf8.empty() || pixelSize < 1) return nullptr;
    std::string key = font;
    key += '\n';
    key += std::to_string(pixelSize);
    key += '\n';
    key += utf8;
    auto it = entries_.find(key);
    if (it != entries_.end()) {
        it->second.lastUsed = frame_;
        return it->second.texture ? &it->second : nullptr;
    }
    TextTexture entry;
    entry.lastUsed = frame_;
    if (TTF_Font* f = FontLibrary::Get(font, pixelSize)) {
        if (SDL_Surface* s = Ttf().TTF_RenderUTF8_Blended(f, utf8.c_str(), SDL_Color{255, 255, 255, 255})) {
            entry.texture = Sdl().SDL_CreateTextureFromSurface(renderer_, s);
            if (entry.texture) {
                Sdl().SDL_SetTextureBlendMode(entry.texture, SDL_BLENDMODE_BLEND);
                entry.width = s->w;
                entry.height = s->h;
            }
            Sdl().SDL_FreeSurface(s);
        }
    }
    auto& stored = entries_[std::move(key)] = entry;
    return stored.texture ? &stored : nullptr;
}

void TextTextureCache::EndFrame() {
    ++frame_;
    if (frame_ % 30 != 0) return;
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (frame_ - it->second.lastUsed > kKeepFrames) {
            if (it->second.texture) Sdl().SDL_DestroyTexture(it->second.texture);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace engine
