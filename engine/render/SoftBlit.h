#pragma once
// Blended copies written straight into a software renderer's pixels, giving exactly the pixels
// SDL 2's software renderer gives for the same copy, at a fraction of its cost.
//
// SDL blends an ARGB8888 texture tinted by a colour or an alpha (text, whose runs are white and
// take their colour from the tint, every outline pass, a faded or coloured sprite) with its
// generic blitter: six multiplies and divisions a pixel, even where the texture is transparent.
// Untinted it uses a faster per-pixel-alpha blit. These do the same arithmetic, four pixels at a
// time, and step over pixels (four at a time) that are transparent and so change nothing, or
// opaque and so are copied.
//
// The arithmetic is SDL's, not documented by it: before the first use the blits are run beside
// SDL's own on a test pattern, and where one differs by a single value it is not used (Usable),
// so another SDL version or machine draws through SDL as before.
#include <SDL2/SDL.h>

namespace engine {

class SoftBlit {
public:
    // The targets written: 32-bit ARGB8888 (an offscreen frame) or XRGB8888 (a window), unlocked.
    static bool Target(const SDL_Surface* dst);
    // Whether a copy tinted by `mod` onto `dst`, blended or (`blend` false) not, is drawn here
    // the same as SDL draws it (the check against SDL runs once per process and kind of copy).
    static bool Usable(const SDL_Surface* dst, SDL_Color mod, bool blend = true);
    // Blends the rectangle `from` of `src` (ARGB8888) 1:1 onto `dst` with its top left corner at
    // (x, y), only inside `clip` (in `dst`'s pixels), tinted by `mod`: what SDL_BlitSurface does
    // with that colour and alpha modulation and SDL_BLENDMODE_BLEND. Returns the pixels covered.
    // `white` promises that every pixel of `src` is white, only its alpha varying (a run of
    // text): a tinted blend then takes each pixel from a table of the 256 alphas.
    static long long Blend(const SDL_Surface* src, SDL_Rect from, SDL_Surface* dst, int x, int y, const SDL_Rect& clip,
                           SDL_Color mod, bool white = false);
    // The same without blending (SDL_BLENDMODE_NONE): the tinted source replaces the target.
    static long long Copy(const SDL_Surface* src, SDL_Rect from, SDL_Surface* dst, int x, int y, const SDL_Rect& clip,
                          SDL_Color mod);
    // Either blit done by SDL itself (for the check and the tests).
    static void WithSdl(SDL_Surface* src, SDL_Rect from, SDL_Surface* dst, int x, int y, const SDL_Rect& clip, SDL_Color mod,
                        bool blend = true);
    // Forces Usable off (or back to the check's answer): the frame tests draw both ways.
    static void Disable(bool off);
};

}  // namespace engine
