/*
 * Builds SDL textures from text through the font library and hands out pointers to them, keyed by
 * font, size and text. Get fills the map and stamps an entry with the current frame number.
 * EndFrame advances that number, drops what has gone stale and trims to the bounds. bytes_ follows
 * the map, so inserting, dropping and clearing adjust both together.
 */
#include "engine/render/TextTextureCache.h"

#include "engine/render/FontLibrary.h"
#include "engine/render/HeapRelease.h"
#include "engine/sdl/SdlApi.h"

#include <algorithm>
#include <vector>

namespace engine {
namespace {

// The texture's bytes, and those of the pixels kept beside it for the software blend.
std::size_t BytesOf(const TextTexture& t) {
    // A 200 x 40 run counts 32000 bytes, or 64000 with its pixels kept; an entry whose texture
    // failed has width 0 and counts nothing.
    return static_cast<std::size_t>(t.width) * static_cast<std::size_t>(t.height) * 4 * (t.pixels ? 2 : 1);
}

void Release(TextTexture& t) {
    if (t.texture) Sdl().SDL_DestroyTexture(t.texture);
    if (t.pixels) Sdl().SDL_FreeSurface(t.pixels);
    t.texture = nullptr;
    t.pixels = nullptr;
}

}  // namespace

// The cache has to go before its renderer, because SDL destroys a renderer's textures along with
// it.
TextTextureCache::~TextTextureCache() { Clear(); }

void TextTextureCache::Clear() {
    for (auto& [key, entry] : entries_) Release(entry);
    entries_.clear();
    bytes_ = 0;
}

// The pointer stays good while other runs are added, since map growth does not move elements, but
// EndFrame or Clear may release what it points to.
const TextTexture* TextTextureCache::Get(const std::string& font, int pixelSize, const std::string& utf8) {
    if (utf8.empty() || pixelSize < 1) return nullptr;
    std::string key = font;
    key += '\n';
    key += std::to_string(pixelSize);
    key += '\n';
    key += utf8;
    auto it = entries_.find(key);
    if (it != entries_.end()) {
        // A run that failed to render is stamped too, so it is not tried again until its entry is
        // dropped.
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
            // One look at the pixels: where the ink is, and whether every pixel is white.
            entry.inkW = s->w;
            entry.inkH = s->h;
            const bool argb = s->format->format == SDL_PIXELFORMAT_ARGB8888;
            if (argb) {
                int left = s->w, right = -1, top = s->h, bottom = -1;
                // An AND over the pixels, transparent ones included: a single 0x80FFFF00 clears
                // the low byte and makes white false.
                Uint32 colours = 0xFFFFFF;
                for (int y = 0; y < s->h; ++y) {
                    // Rows are pitch bytes apart, which may be more than w * 4.
                    const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
                    int first = -1, last = -1;
                    for (int x = 0; x < s->w; ++x) {
                        colours &= row[x];
                        if ((row[x] >> 24) == 0) continue;
                        if (first < 0) first = x;
                        last = x;
                    }
                    if (first < 0) continue;
                    left = std::min(left, first);
                    right = std::max(right, last);
                    top = std::min(top, y);
                    bottom = y;
                }
                // Ink in columns 3 to 10 gives inkX 3 and inkW 8; right still at -1 means no ink
                // was found.
                entry.inkX = right < 0 ? 0 : left;
                entry.inkY = right < 0 ? 0 : top;
                entry.inkW = right < 0 ? 0 : right - left + 1;
                entry.inkH = right < 0 ? 0 : bottom - top + 1;
                entry.white = (colours & 0xFFFFFF) == 0xFFFFFF;
            }
            // The surface passes to the entry here, or is freed at once.
            if (entry.texture && keepPixels_ && argb) {
                entry.pixels = s;
            } else {
                Sdl().SDL_FreeSurface(s);
            }
        }
    }
    bytes_ += BytesOf(entry);
    auto& stored = entries_[std::move(key)] = entry;
    return stored.texture ? &stored : nullptr;
}

void TextTextureCache::EndFrame() {
    ++frame_;
    std::size_t freed = 0;
    auto drop = [&](std::unordered_map<std::string, TextTexture>::iterator it) {
        // Counted before Release, which clears the pixels pointer BytesOf looks at.
        freed += BytesOf(it->second);
        bytes_ -= BytesOf(it->second);
        Release(it->second);
        return entries_.erase(it);
    };
    // With a sweep each 30 frames, an idle run leaves 61 to 90 frames after its last use.
    if (frame_ % 30 == 0) {
        for (auto it = entries_.begin(); it != entries_.end();) {
            it = frame_ - it->second.lastUsed > kKeepFrames ? drop(it) : std::next(it);
        }
    }
    if (bytes_ > kBudgetBytes || entries_.size() > kMaxCount) {
        // Rare (a frame of many new runs): the whole list sorted by when each was drawn.
        std::vector<std::unordered_map<std::string, TextTexture>::iterator> order;
        order.reserve(entries_.size());
        for (auto it = entries_.begin(); it != entries_.end(); ++it) order.push_back(it);
        std::sort(order.begin(), order.end(), [](const auto& a, const auto& b) { return a->second.lastUsed < b->second.lastUsed; });
        // Erasing one entry leaves the iterators to the others valid, so the sorted list can be
        // walked while the map shrinks.
        for (auto it : order) {
            if (bytes_ <= kBudgetBytes && entries_.size() <= kMaxCount) break;
            drop(it);
        }
    }
    if (freed > 0) HeapRelease::Freed(freed);
}

}  // namespace engine
