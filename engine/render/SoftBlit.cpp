#include "engine/render/SoftBlit.h"

#include "engine/sdl/SdlApi.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine {
namespace {

// One pixel of a tinted copy, as SDL's generic blitter (SDL_Blit_ARGB8888_*_Modulate_Blend)
// computes it: the source modulated, premultiplied by its alpha, then laid over the target.
// Multiplying by 255 and dividing by 255 changes nothing, so the steps SDL skips for an
// untouched channel are done here unconditionally with the same result.
inline Uint32 TintedPixel(Uint32 s, Uint32 d, const Uint32 m[4], bool alphaTarget) {
    Uint32 sR = (s >> 16) & 0xFF, sG = (s >> 8) & 0xFF, sB = s & 0xFF, sA = s >> 24;
    const Uint32 dR = (d >> 16) & 0xFF, dG = (d >> 8) & 0xFF, dB = d & 0xFF, dA = d >> 24;
    sR = sR * m[0] / 255;
    sG = sG * m[1] / 255;
    sB = sB * m[2] / 255;
    sA = sA * m[3] / 255;
    sR = sR * sA / 255;
    sG = sG * sA / 255;
    sB = sB * sA / 255;
    const Uint32 inv = 255 - sA;
    const Uint32 out = (sR + inv * dR / 255) << 16 | (sG + inv * dG / 255) << 8 | (sB + inv * dB / 255);
    return alphaTarget ? out | (sA + inv * dA / 255) << 24 : out;
}

// One pixel of an untinted copy, as SDL's per-pixel-alpha blit (BlitRGBtoRGBPixelAlphaMMX)
// computes it: transparent pixels left, opaque ones copied, the rest weighted in eighths of a
// byte (x * a >> 8), the alpha channel included.
inline Uint32 PlainPixel(Uint32 s, Uint32 d) {
    const Uint32 a = s >> 24;
    if (a == 0) return d;
    if (a == 255) return s;
    const Uint32 inv = 255 - a;
    Uint32 out = 0;
    for (int shift = 0; shift < 24; shift += 8) {
        out |= ((((s >> shift) & 0xFF) * a >> 8) + (((d >> shift) & 0xFF) * inv >> 8)) << shift;
    }
    return out | (((a * 255) >> 8) + ((d >> 24) * inv >> 8)) << 24;
}

#if defined(__SSE2__)
// x / 255 for 16-bit lanes up to 255 * 255, exactly.
inline __m128i Div255(__m128i x) {
    return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(x, _mm_set1_epi16(1)), _mm_srli_epi16(x, 8)), 8);
}
// Each pixel's alpha (lanes 3 and 7) in all four of its lanes.
inline __m128i SpreadAlpha(__m128i x) { return _mm_shufflehi_epi16(_mm_shufflelo_epi16(x, 0xFF), 0xFF); }
#endif

void TintedRow(const Uint32* src, Uint32* dst, int n, const Uint32 m[4], bool alphaTarget) {
    int i = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    const __m128i mod = _mm_set_epi16(static_cast<short>(m[3]), static_cast<short>(m[0]), static_cast<short>(m[1]),
                                      static_cast<short>(m[2]), static_cast<short>(m[3]), static_cast<short>(m[0]),
                                      static_cast<short>(m[1]), static_cast<short>(m[2]));
    const __m128i colourLanes = _mm_set_epi16(0, -1, -1, -1, 0, -1, -1, -1);
    const __m128i alphaLane255 = _mm_set_epi16(255, 0, 0, 0, 255, 0, 0, 0);
    const __m128i full = _mm_set1_epi16(255);
    const __m128i alphaBytes = _mm_set1_epi32(static_cast<int>(0xFF000000u));
    const __m128i keep = alphaTarget ? _mm_set1_epi32(-1) : _mm_set1_epi32(0x00FFFFFF);
    for (; i + 4 <= n; i += 4) {
        const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
        // Four transparent source pixels leave the target as it is.
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(_mm_and_si128(s, alphaBytes), zero)) == 0xFFFF) continue;
        const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + i));
        __m128i halves[2];
        for (int h = 0; h < 2; ++h) {
            __m128i sp = h == 0 ? _mm_unpacklo_epi8(s, zero) : _mm_unpackhi_epi8(s, zero);
            const __m128i dp = h == 0 ? _mm_unpacklo_epi8(d, zero) : _mm_unpackhi_epi8(d, zero);
            sp = Div255(_mm_mullo_epi16(sp, mod));
            const __m128i a = SpreadAlpha(sp);
            sp = Div255(_mm_mullo_epi16(sp, _mm_or_si128(_mm_and_si128(a, colourLanes), alphaLane255)));
            halves[h] = _mm_add_epi16(sp, Div255(_mm_mullo_epi16(_mm_sub_epi16(full, a), dp)));
        }
        const __m128i out = _mm_and_si128(_mm_packus_epi16(halves[0], halves[1]), keep);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), out);
    }
#endif
    for (; i < n; ++i) {
        if ((src[i] >> 24) == 0) continue;
        dst[i] = TintedPixel(src[i], dst[i], m, alphaTarget);
    }
}

// The tinted blend of a white source: each source pixel's tinted, premultiplied value depends on
// its alpha alone, so it comes from `table` (made by WhiteTable), and only the blend is left.
void WhiteTable(const Uint32 m[4], Uint32 table[256]) {
    for (Uint32 a = 0; a < 256; ++a) {
        // SDL: 255 * m / 255 is m; then m * alpha / 255 where the alpha is below 255 (and the
        // same where it is 255).
        const Uint32 sA = a * m[3] / 255;
        table[a] = sA << 24 | (m[0] * sA / 255) << 16 | (m[1] * sA / 255) << 8 | (m[2] * sA / 255);
    }
}

void WhiteTintedRow(const Uint32* src, Uint32* dst, int n, const Uint32 table[256], bool alphaTarget) {
    int i = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    const __m128i full = _mm_set1_epi16(255);
    const __m128i alphaBytes = _mm_set1_epi32(static_cast<int>(0xFF000000u));
    const __m128i keep = alphaTarget ? _mm_set1_epi32(-1) : _mm_set1_epi32(0x00FFFFFF);
    for (; i + 4 <= n; i += 4) {
        const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(_mm_and_si128(s, alphaBytes), zero)) == 0xFFFF) continue;
        const __m128i p = _mm_set_epi32(static_cast<int>(table[src[i + 3] >> 24]), static_cast<int>(table[src[i + 2] >> 24]),
                                        static_cast<int>(table[src[i + 1] >> 24]), static_cast<int>(table[src[i] >> 24]));
        const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + i));
        __m128i halves[2];
        for (int h = 0; h < 2; ++h) {
            const __m128i sp = h == 0 ? _mm_unpacklo_epi8(p, zero) : _mm_unpackhi_epi8(p, zero);
            const __m128i dp = h == 0 ? _mm_unpacklo_epi8(d, zero) : _mm_unpackhi_epi8(d, zero);
            halves[h] = _mm_add_epi16(sp, Div255(_mm_mullo_epi16(_mm_sub_epi16(full, SpreadAlpha(sp)), dp)));
        }
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), _mm_and_si128(_mm_packus_epi16(halves[0], halves[1]), keep));
    }
#endif
    for (; i < n; ++i) {
        if ((src[i] >> 24) == 0) continue;
        const Uint32 p = table[src[i] >> 24], d = dst[i];
        const Uint32 inv = 255 - (p >> 24);
        Uint32 out = 0;
        for (int shift = 0; shift < 24; shift += 8) out |= (((p >> shift) & 0xFF) + inv * ((d >> shift) & 0xFF) / 255) << shift;
        dst[i] = alphaTarget ? out | ((p >> 24) + inv * (d >> 24) / 255) << 24 : out;
    }
}

void PlainRow(const Uint32* src, Uint32* dst, int n) {
    int i = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    const __m128i colourLanes = _mm_set_epi16(0, -1, -1, -1, 0, -1, -1, -1);
    const __m128i alphaLane255 = _mm_set_epi16(255, 0, 0, 0, 255, 0, 0, 0);
    const __m128i full = _mm_set1_epi16(255);
    const __m128i opaque = _mm_set1_epi32(255);
    for (; i + 4 <= n; i += 4) {
        const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
        const __m128i alpha = _mm_srli_epi32(s, 24);
        const __m128i clear = _mm_cmpeq_epi32(alpha, zero), solid = _mm_cmpeq_epi32(alpha, opaque);
        if (_mm_movemask_epi8(clear) == 0xFFFF) continue;
        if (_mm_movemask_epi8(solid) == 0xFFFF) {
            _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), s);
            continue;
        }
        const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + i));
        __m128i halves[2];
        for (int h = 0; h < 2; ++h) {
            const __m128i sp = h == 0 ? _mm_unpacklo_epi8(s, zero) : _mm_unpackhi_epi8(s, zero);
            const __m128i dp = h == 0 ? _mm_unpacklo_epi8(d, zero) : _mm_unpackhi_epi8(d, zero);
            const __m128i a = SpreadAlpha(sp);
            const __m128i weight = _mm_or_si128(_mm_and_si128(a, colourLanes), alphaLane255);
            halves[h] = _mm_add_epi16(_mm_srli_epi16(_mm_mullo_epi16(sp, weight), 8),
                                      _mm_srli_epi16(_mm_mullo_epi16(dp, _mm_sub_epi16(full, a)), 8));
        }
        __m128i out = _mm_packus_epi16(halves[0], halves[1]);
        out = _mm_or_si128(_mm_and_si128(solid, s), _mm_andnot_si128(solid, out));
        out = _mm_or_si128(_mm_and_si128(clear, d), _mm_andnot_si128(clear, out));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), out);
    }
#endif
    for (; i < n; ++i) dst[i] = PlainPixel(src[i], dst[i]);
}

// A copy without blending: the source, its colour modulated, replaces the target (SDL's generic
// blitter without the blend; SDL copies an untinted one as it is).
void CopyRow(const Uint32* src, Uint32* dst, int n, const Uint32 m[4], bool tinted, bool alphaTarget) {
    if (!tinted) {
        std::memcpy(dst, src, static_cast<std::size_t>(n) * sizeof(Uint32));
        return;
    }
    for (int i = 0; i < n; ++i) {
        const Uint32 s = src[i];
        const Uint32 out = (((s >> 16) & 0xFF) * m[0] / 255) << 16 | (((s >> 8) & 0xFF) * m[1] / 255) << 8 | ((s & 0xFF) * m[2] / 255);
        dst[i] = alphaTarget ? out | ((s >> 24) * m[3] / 255) << 24 : out;
    }
}

bool Tinted(SDL_Color mod) { return (mod.r & mod.g & mod.b & mod.a) != 0xFF; }

// The check's answers, per kind of target (ARGB8888, XRGB8888) and kind of copy (plain blend,
// tinted blend, copy): 0 not yet checked, 1 the same as SDL, -1 different.
int checked[2][3] = {{0, 0, 0}, {0, 0, 0}};
bool disabled = false;

// Where a blit may write: the rectangle `from` of the source cut to the source, then its place
// at (x, y) cut to the clip and the target, as SDL_UpperBlit cuts them; false when empty.
bool Cut(const SDL_Surface* src, SDL_Rect& from, const SDL_Surface* dst, int& x, int& y, const SDL_Rect& clip) {
    if (from.x < 0) {
        from.w += from.x;
        x -= from.x;
        from.x = 0;
    }
    if (from.y < 0) {
        from.h += from.y;
        y -= from.y;
        from.y = 0;
    }
    from.w = std::min(from.w, src->w - from.x);
    from.h = std::min(from.h, src->h - from.y);
    SDL_Rect cut{0, 0, dst->w, dst->h};
    if (!Sdl().SDL_IntersectRect(&cut, &clip, &cut)) return false;
    if (cut.x > x) {
        from.w -= cut.x - x;
        from.x += cut.x - x;
        x = cut.x;
    }
    if (x + from.w > cut.x + cut.w) from.w = cut.x + cut.w - x;
    if (cut.y > y) {
        from.h -= cut.y - y;
        from.y += cut.y - y;
        y = cut.y;
    }
    if (y + from.h > cut.y + cut.h) from.h = cut.y + cut.h - y;
    return from.w > 0 && from.h > 0;
}

template <typename Row>
long long EachRow(const SDL_Surface* src, SDL_Rect from, SDL_Surface* dst, int x, int y, const SDL_Rect& clip, Row&& row) {
    if (!Cut(src, from, dst, x, y, clip)) return 0;
    for (int k = 0; k < from.h; ++k) {
        const auto* s = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(src->pixels) + (from.y + k) * src->pitch) + from.x;
        auto* d = reinterpret_cast<Uint32*>(static_cast<Uint8*>(dst->pixels) + (y + k) * dst->pitch) + x;
        row(s, d, from.w);
    }
    return static_cast<long long>(from.w) * from.h;
}

// Runs both blits over a pattern of every kind of pixel (transparent, opaque and between, in runs
// and alone) onto a noisy target, cut by a clip, for a few tints; true when every pixel matches.
bool MatchesSdl(Uint32 format, bool tinted, bool blend) {
    constexpr int kW = 67, kH = 9;
    SDL_Surface* src = Sdl().SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Surface* white = Sdl().SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Surface* ours = Sdl().SDL_CreateRGBSurfaceWithFormat(0, kW + 6, kH + 4, 32, format);
    SDL_Surface* theirs = Sdl().SDL_CreateRGBSurfaceWithFormat(0, kW + 6, kH + 4, 32, format);
    bool same = src && white && ours && theirs;
    std::uint32_t seed = 0x2545F491u;
    auto next = [&seed] {
        seed ^= seed << 13;
        seed ^= seed >> 17;
        seed ^= seed << 5;
        return seed;
    };
    if (same) {
        for (int y = 0; y < kH; ++y) {
            auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(src->pixels) + y * src->pitch);
            for (int x = 0; x < kW; ++x) {
                const std::uint32_t r = next();
                const int kind = (x / 5 + y) % 4;  // runs of each kind, so the four-pixel steps are taken too
                const Uint32 alpha = kind == 0 ? 0 : kind == 1 ? 255 : (r >> 24);
                row[x] = alpha << 24 | (r & 0xFFFFFF);
                reinterpret_cast<Uint32*>(static_cast<Uint8*>(white->pixels) + y * white->pitch)[x] = alpha << 24 | 0xFFFFFF;
            }
        }
    }
    // The plain copy first, then the tints; a blend is checked for the one kind asked, a copy for both.
    const SDL_Color mods[] = {{255, 255, 255, 255}, {255, 224, 102, 255}, {138, 58, 14, 200}, {255, 255, 255, 112}, {0, 0, 0, 1},
                              {77, 255, 3, 254}};
    const int count = static_cast<int>(sizeof mods / sizeof mods[0]);
    const SDL_Rect clip{2, 1, kW, kH + 1};
    for (int k = blend && tinted ? 1 : 0; k < (blend && !tinted ? 1 : count) && same; ++k) {
        const SDL_Color mod = mods[k];
        for (int y = 0; y < ours->h; ++y) {
            auto* a = reinterpret_cast<Uint32*>(static_cast<Uint8*>(ours->pixels) + y * ours->pitch);
            auto* b = reinterpret_cast<Uint32*>(static_cast<Uint8*>(theirs->pixels) + y * theirs->pitch);
            for (int x = 0; x < ours->w; ++x) a[x] = b[x] = next();
        }
        const SDL_Rect from{1, 0, kW - 1, kH};
        if (blend) SoftBlit::Blend(src, from, ours, 3, 2, clip, mod);
        else SoftBlit::Copy(src, from, ours, 3, 2, clip, mod);
        SoftBlit::WithSdl(src, from, theirs, 3, 2, clip, mod, blend);
        if (blend && tinted) {  // then the same source made white, through the table
            SoftBlit::Blend(white, from, ours, 3, 2, clip, mod, true);
            SoftBlit::WithSdl(white, from, theirs, 3, 2, clip, mod, true);
        }
        const Uint32 compared = format == SDL_PIXELFORMAT_ARGB8888 ? 0xFFFFFFFFu : 0x00FFFFFFu;
        for (int y = 0; y < ours->h && same; ++y) {
            const auto* a = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(ours->pixels) + y * ours->pitch);
            const auto* b = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(theirs->pixels) + y * theirs->pitch);
            for (int x = 0; x < ours->w; ++x) {
                if ((a[x] & compared) != (b[x] & compared)) same = false;
            }
        }
    }
    if (src) Sdl().SDL_FreeSurface(src);
    if (white) Sdl().SDL_FreeSurface(white);
    if (ours) Sdl().SDL_FreeSurface(ours);
    if (theirs) Sdl().SDL_FreeSurface(theirs);
    return same;
}

}  // namespace

bool SoftBlit::Target(const SDL_Surface* dst) {
    return dst && dst->format && (dst->format->format == SDL_PIXELFORMAT_ARGB8888 || dst->format->format == SDL_PIXELFORMAT_RGB888) &&
           !SDL_MUSTLOCK(dst) && dst->pixels;
}

bool SoftBlit::Usable(const SDL_Surface* dst, SDL_Color mod, bool blend) {
    if (disabled || !Target(dst)) return false;
    const int kind = dst->format->format == SDL_PIXELFORMAT_ARGB8888 ? 0 : 1;
    const bool tinted = Tinted(mod);
    int& answer = checked[kind][!blend ? 2 : tinted ? 1 : 0];
    if (answer == 0) answer = MatchesSdl(dst->format->format, tinted, blend) ? 1 : -1;
    return answer > 0;
}

void SoftBlit::Disable(bool off) { disabled = off; }

long long SoftBlit::Blend(const SDL_Surface* src, SDL_Rect from, SDL_Surface* dst, int x, int y, const SDL_Rect& clip,
                          SDL_Color mod, bool white) {
    const bool tinted = Tinted(mod);
    const bool alphaTarget = dst->format->format == SDL_PIXELFORMAT_ARGB8888;
    const Uint32 m[4] = {mod.r, mod.g, mod.b, mod.a};
    // The table costs about what 256 pixels do: worth it for a run of some size only.
    Uint32 table[256];
    const bool lookUp = tinted && white && static_cast<long long>(from.w) * from.h >= 512;
    if (lookUp) WhiteTable(m, table);
    return EachRow(src, from, dst, x, y, clip, [&](const Uint32* s, Uint32* d, int n) {
        if (lookUp) WhiteTintedRow(s, d, n, table, alphaTarget);
        else if (tinted) TintedRow(s, d, n, m, alphaTarget);
        else PlainRow(s, d, n);
    });
}

long long SoftBlit::Copy(const SDL_Surface* src, SDL_Rect from, SDL_Surface* dst, int x, int y, const SDL_Rect& clip,
                         SDL_Color mod) {
    const bool tinted = Tinted(mod);
    const bool alphaTarget = dst->format->format == SDL_PIXELFORMAT_ARGB8888;
    const Uint32 m[4] = {mod.r, mod.g, mod.b, mod.a};
    return EachRow(src, from, dst, x, y, clip, [&](const Uint32* s, Uint32* d, int n) { CopyRow(s, d, n, m, tinted, alphaTarget); });
}

void SoftBlit::WithSdl(SDL_Surface* src, SDL_Rect from, SDL_Surface* dst, int x, int y, const SDL_Rect& clip, SDL_Color mod,
                       bool blend) {
    Sdl().SDL_SetSurfaceColorMod(src, mod.r, mod.g, mod.b);
    Sdl().SDL_SetSurfaceAlphaMod(src, mod.a);
    Sdl().SDL_SetSurfaceBlendMode(src, blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
    Sdl().SDL_SetClipRect(dst, &clip);
    SDL_Rect to{x, y, from.w, from.h};
    Sdl().SDL_UpperBlit(src, &from, dst, &to);
    Sdl().SDL_SetClipRect(dst, nullptr);
}

}  // namespace engine
