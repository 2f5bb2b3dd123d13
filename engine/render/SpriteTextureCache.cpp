/*
 * Keeps the textures of sprites and files, and pictures of them at the sizes they are shown.
 * Sprite and File look up an entry by name and otherwise make it through Upload, which also keeps
 * the pixels that Shown later stretches from. Shown pictures are keyed by the base's id, so a base
 * made again under a new id never matches its old pictures, which simply age out. Both making and
 * dropping pictures compare frame numbers, so NextFrame has to be called between frames. The
 * pointers handed out belong to the cache and last only until their entry is dropped or rebuilt.
 */
#include "engine/render/SpriteTextureCache.h"

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/render/HeapRelease.h"
#include "engine/render/SpriteRasterizer.h"
#include "engine/ui/AtlasData.h"
#include "engine/sdl/SdlApi.h"


#include <cstring>

namespace engine {
namespace {

// Answering false for another format is the cautious side: the texture is then just not marked
// opaque.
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
    // An empty list means "not uniform", which is how Upload reads it. A surface one pixel wide
    // passes at any height up to 256.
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

// CachedTexture copies are shallow and have no destructor, so only the copy held by the cache may
// be passed here.
void Destroy(CachedTexture& t) {
    if (t.texture) Sdl().SDL_DestroyTexture(t.texture);
    if (t.pixels) Sdl().SDL_FreeSurface(t.pixels);
    t.texture = nullptr;
    t.pixels = nullptr;
}

// Takes `surface`: it stays with the texture, to make shown sizes from, unless rows of one colour
// each make it a fill anyway.
CachedTexture Upload(SDL_Renderer* renderer, SDL_Surface* surface, float scale) {
    CachedTexture out;
    // A null surface gives an entry with no texture, which the callers store as a remembered
    // failure.
    if (!surface) return out;
    // Both scans read the pixels, so they must run before the surface may be freed below.
    out.opaque = IsOpaque(surface);
    out.rowColors = UniformRows(surface);
    out.rowsUniform = !out.rowColors.empty();
    out.texture = Sdl().SDL_CreateTextureFromSurface(renderer, surface);
    if (out.texture) {
        Sdl().SDL_SetTextureBlendMode(out.texture, SDL_BLENDMODE_BLEND);
        Sdl().SDL_SetTextureScaleMode(out.texture, SDL_ScaleModeLinear);
        out.width = surface->w;
        out.height = surface->h;
        out.scale = scale;
    }
    // On each path the surface is either kept in the entry or freed, exactly once.
    if (out.texture && !out.rowsUniform) {
        Sdl().SDL_SetSurfaceBlendMode(surface, SDL_BLENDMODE_NONE);  // pieces are copied, not blended
        out.pixels = surface;
    } else {
        Sdl().SDL_FreeSurface(surface);
    }
    return out;
}

}  // namespace

SpriteTextureCache::SpriteTextureCache(SDL_Renderer* renderer, SpriteRasterizer& rasterizer)
    : renderer_(renderer), rasterizer_(rasterizer) {
    HeapRelease::Setup();
}

// The cache must go before its renderer, since destroying an SDL renderer frees its textures as
// well.
SpriteTextureCache::~SpriteTextureCache() { Clear(); }

// Every pointer handed out earlier is dead after this. The id and frame counters run on, so an old
// id is never given out again.
void SpriteTextureCache::Clear() {
    for (auto& [key, entry] : entries_) Destroy(entry);
    entries_.clear();
    for (auto& [key, entry] : shown_) Destroy(entry.texture);
    shown_.clear();
    recent_.clear();
    seen_.clear();
    shownBytes_ = 0;
}

void SpriteTextureCache::SetShownBudget(std::size_t bytes) {
    shownBudget_ = bytes;
    Evict();
}

long long SpriteTextureCache::TakeBuiltPixels() {
    const long long n = builtPixels_;
    builtPixels_ = 0;
    return n;
}

// With `incoming` 0 this only restores the bounds. At the default budget of 16,777,216 bytes two
// 1080 x 1920 pictures (8,294,400 each) fit, and a third pushes out the oldest.
bool SpriteTextureCache::Evict(std::size_t incoming) {
    std::size_t freed = 0;
    const std::size_t count = incoming > 0 ? 1 : 0;
    while ((shownBytes_ + incoming > shownBudget_ || shown_.size() + count > kShownMaxCount) && !recent_.empty()) {
        auto it = shown_.find(recent_.back());
        // Each use moves a picture to the front and stamps it with the frame, so the list is in
        // order of drawing and the first current one from the back ends the search.
        if (it->second.drawnFrame == frame_) break;  // the rest were drawn in this frame too
        shownBytes_ -= it->second.bytes;
        freed += it->second.bytes;
        Destroy(it->second.texture);
        shown_.erase(it);
        recent_.pop_back();
    }
    if (freed > 0) HeapRelease::Freed(freed);
    return shownBytes_ + incoming <= shownBudget_ && shown_.size() + count <= kShownMaxCount;
}

const CachedTexture* SpriteTextureCache::Shown(const CachedTexture& base, const std::vector<ShownPiece>& pieces, int width,
                                               int height) {
    // A base with uniform rows kept no pixels, so it gets no picture here.
    if (!base.pixels || width <= 0 || height <= 0 || pieces.empty()) return nullptr;
    const std::size_t bytes = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
    // Checked early, since such a picture would empty the cache and still not fit.
    if (bytes > shownBudget_) return nullptr;
    // The key is the bytes of the base's id, the size and the pieces.
    const int size[2] = {width, height};
    // Pieces are plain ints without padding, so equal pieces give equal bytes. Nine pieces make a
    // key of 8 + 8 + 9 * 32 = 304 bytes.
    std::string key(sizeof base.id + sizeof size + pieces.size() * sizeof(ShownPiece), '\0');
    std::memcpy(key.data(), &base.id, sizeof base.id);
    std::memcpy(key.data() + sizeof base.id, size, sizeof size);
    std::memcpy(key.data() + sizeof base.id + sizeof size, pieces.data(), pieces.size() * sizeof(ShownPiece));
    if (auto it = shown_.find(key); it != shown_.end()) {
        recent_.splice(recent_.begin(), recent_, it->second.use);
        it->second.drawnFrame = frame_;
        return &it->second.texture;
    }
    // Made only when the same size comes back in a later frame.
    auto [seenAt, fresh] = seen_.try_emplace(key, frame_);
    // A size first asked for in frame 7 gives null for all of frame 7 and is built when asked for
    // in frame 8. Clearing the whole table when it grows large only makes the waiting sizes wait
    // again.
    if (fresh || seenAt->second == frame_) {
        if (seen_.size() > 4096) seen_.clear();
        return nullptr;
    }
    seen_.erase(seenAt);
    if (!Evict(bytes)) return nullptr;  // this frame's pictures fill the budget: stretched as it is

    SDL_Surface* picture = Sdl().SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!picture) return nullptr;
    // Whatever the pieces do not cover stays transparent.
    Sdl().SDL_FillRect(picture, nullptr, 0);
    long long covered = 0;
    for (const ShownPiece& p : pieces) {
        SDL_Rect src = p.src, dst = p.dst;
        if (src.w <= 0 || src.h <= 0 || dst.w <= 0 || dst.h <= 0) continue;
        // Counted before the blit, because SDL_UpperBlit writes the clipped rectangle back into
        // `dst`.
        covered += static_cast<long long>(dst.w) * dst.h;
        // The same stretch the renderer makes of a scaled copy, done once.
        if (src.w == dst.w && src.h == dst.h) {
            Sdl().SDL_UpperBlit(base.pixels, &src, picture, &dst);
        } else {
            Sdl().SDL_SoftStretchLinear(base.pixels, &src, picture, &dst);
            builtPixels_ += static_cast<long long>(dst.w) * dst.h;
        }
    }
    CachedTexture made;
    if (shownAsPixels_) {
        made.pixels = picture;
    } else {
        made.texture = Sdl().SDL_CreateTextureFromSurface(renderer_, picture);
        Sdl().SDL_FreeSurface(picture);
        if (!made.texture) return nullptr;
        Sdl().SDL_SetTextureBlendMode(made.texture, SDL_BLENDMODE_BLEND);
    }
    made.width = width;
    made.height = height;
    made.scale = base.scale;
    // Opaque only if the pieces fill the picture: at 100 x 100 they must add up to 10,000 pixels,
    // so a nine-slice without its centre is blended. The sum is only meaningful for pieces that
    // lie inside the picture and do not overlap.
    made.opaque = base.opaque && covered == static_cast<long long>(width) * height;
    made.id = nextId_++;
    recent_.push_front(key);
    // References into an unordered_map survive rehashing, so the returned pointer holds until this
    // entry is evicted or cleared.
    ShownEntry& stored = shown_[key];
    stored.texture = made;
    stored.bytes = bytes;
    stored.drawnFrame = frame_;
    stored.use = recent_.begin();
    shownBytes_ += bytes;
    return &stored.texture;
}

const CachedTexture* SpriteTextureCache::Sprite(const std::string& atlas, const SpriteData& sprite, bool grey, float scale) {
    const std::string key = atlas + '\n' + sprite.name + (grey ? "\ngrey" : "");
    auto it = entries_.find(key);
    if (it != entries_.end()) {
        // Only one scale is kept per sprite: another one destroys the old texture at once, along
        // with any pointer to it held by a caller.
        if (it->second.scale == scale) return it->second.texture ? &it->second : nullptr;
        Destroy(it->second);
        entries_.erase(it);
    }
    SDL_Surface* surface = rasterizer_.Rasterize(sprite, scale);
    // The grey twin is rasterised afresh and stored under its own key, so the coloured entry is
    // not touched.
    if (surface && grey) SpriteRasterizer::Desaturate(surface);
    CachedTexture entry = Upload(renderer_, surface, scale);
    entry.scale = scale;  // a failed sprite is remembered too, so it is not retried every frame
    entry.id = nextId_++;
    auto& stored = entries_[key] = entry;
    return stored.texture ? &stored : nullptr;
}

const CachedTexture* SpriteTextureCache::File(const std::string& path, bool grey) {
    const std::string key = "file\n" + path + (grey ? "\ngrey" : "");
    auto it = entries_.find(key);
    if (it != entries_.end()) return it->second.texture ? &it->second : nullptr;
    // The path is tried as given first, then with each extension in turn, and the first file found
    // is taken.
    std::string file = Resources::Locate(path);
    for (const char* ext : {".png", ".jpg", ".bmp"}) {
        if (!file.empty()) break;
        file = Resources::Locate(path + ext);
    }
    // A missing or unreadable file is stored as an empty entry, so it is looked for and logged
    // once until Clear.
    CachedTexture entry;
    if (file.empty()) {
        Log::Warning("texture '" + path + "' is missing");
    } else if (SDL_Surface* loaded = Img().IMG_Load(file.c_str())) {
        // Desaturate, IsOpaque and UniformRows work only on ARGB8888, so the file's own format is
        // converted first.
        SDL_Surface* argb = Sdl().SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
        Sdl().SDL_FreeSurface(loaded);
        if (argb && grey) SpriteRasterizer::Desaturate(argb);
        // Files have no natural size to scale from, so they stay at scale 1 and are not rebuilt
        // when the screen scale changes.
        entry = Upload(renderer_, argb, 1);
        entry.id = nextId_++;
    } else {
        Log::Warning("texture '" + path + "' cannot be read: " + Sdl().SDL_GetError());
    }
    auto& stored = entries_[key] = entry;
    return stored.texture ? &stored : nullptr;
}

}  // namespace engine
