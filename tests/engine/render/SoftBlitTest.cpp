// Copies blended straight into the software renderer's pixels give exactly the pixels SDL gives:
// blit by blit on noise, and for a whole frame of tinted, faded, outlined and stretched things.
#include "RenderFixture.h"

#include "engine/render/SoftBlit.h"

#include <SDL2/SDL.h>

#include <cstdint>
#include <cstring>
#include <vector>

using engine::RenderSystem;
using engine::SoftBlit;
using engine::SpriteType;
using render_test::RenderTest;

namespace {

std::uint32_t Next(std::uint32_t& seed) {
    seed ^= seed << 13;
    seed ^= seed >> 17;
    seed ^= seed << 5;
    return seed;
}

void Fill(SDL_Surface* s, std::uint32_t& seed, bool runs) {
    for (int y = 0; y < s->h; ++y) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < s->w; ++x) {
            const std::uint32_t r = Next(seed);
            const int kind = runs ? (x / 7 + y) % 5 : 4;  // transparent, opaque and partly so, in runs
            const Uint32 alpha = kind == 0 ? 0 : kind == 1 ? 255 : kind == 2 ? 1 : kind == 3 ? 254 : r >> 24;
            row[x] = runs ? (alpha << 24 | (r & 0xFFFFFF)) : r;
        }
    }
}

std::vector<Uint32> Read(const SDL_Surface* s, Uint32 mask) {
    std::vector<Uint32> out;
    for (int y = 0; y < s->h; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < s->w; ++x) out.push_back(row[x] & mask);
    }
    return out;
}

std::vector<unsigned> FramePixels(engine::OffscreenRenderer& frame) { return Read(frame.surface(), 0xFFFFFFFFu); }

}  // namespace

TEST_F(RenderTest, SoftBlitsGiveSdlsPixelsForEveryTintClipAndTarget) {
    std::uint32_t seed = 12345;
    SDL_Surface* src = engine::Sdl().SDL_CreateRGBSurfaceWithFormat(0, 45, 23, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Surface* white = engine::Sdl().SDL_CreateRGBSurfaceWithFormat(0, 45, 23, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_TRUE(src && white);
    Fill(src, seed, true);
    for (int y = 0; y < src->h; ++y) {  // the same alphas on white, as a run of text has them
        for (int x = 0; x < src->w; ++x) {
            const auto* from = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(src->pixels) + y * src->pitch);
            reinterpret_cast<Uint32*>(static_cast<Uint8*>(white->pixels) + y * white->pitch)[x] = from[x] | 0xFFFFFF;
        }
    }
    const SDL_Color tints[] = {{255, 255, 255, 255}, {255, 224, 102, 255}, {138, 58, 14, 255}, {255, 255, 255, 128},
                               {200, 100, 50, 77},   {0, 0, 0, 255},       {1, 2, 3, 4},       {255, 255, 255, 0}};
    const SDL_Rect froms[] = {{0, 0, 45, 23}, {3, 2, 30, 17}, {-4, -3, 20, 12}, {40, 20, 10, 10}};
    const SDL_Rect clips[] = {{0, 0, 64, 40}, {5, 3, 21, 13}, {-10, -10, 30, 30}, {50, 30, 40, 40}, {7, 7, 0, 5}};
    const int places[][2] = {{0, 0}, {9, 5}, {-6, -2}, {30, 25}};
    for (const Uint32 format : {SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_RGB888}) {
        // A window's surface has no alpha: its fourth byte is not compared.
        const Uint32 mask = format == SDL_PIXELFORMAT_ARGB8888 ? 0xFFFFFFFFu : 0x00FFFFFFu;
        SDL_Surface* ours = engine::Sdl().SDL_CreateRGBSurfaceWithFormat(0, 64, 40, 32, format);
        SDL_Surface* theirs = engine::Sdl().SDL_CreateRGBSurfaceWithFormat(0, 64, 40, 32, format);
        ASSERT_TRUE(ours && theirs);
        EXPECT_TRUE(SoftBlit::Target(ours));
        for (const bool blend : {true, false}) {
            for (const SDL_Color& tint : tints) {
                EXPECT_TRUE(SoftBlit::Usable(ours, tint, blend)) << "the check against SDL failed";
                for (const SDL_Rect& from : froms) {
                    for (const SDL_Rect& clip : clips) {
                        for (const auto& at : places) {
                            Fill(ours, seed, false);
                            std::memcpy(theirs->pixels, ours->pixels, static_cast<std::size_t>(ours->pitch) * ours->h);
                            if (blend) SoftBlit::Blend(src, from, ours, at[0], at[1], clip, tint);
                            else SoftBlit::Copy(src, from, ours, at[0], at[1], clip, tint);
                            SoftBlit::WithSdl(src, from, theirs, at[0], at[1], clip, tint, blend);
                            if (blend) {
                                SoftBlit::Blend(white, from, ours, at[0], at[1], clip, tint, true);
                                SoftBlit::WithSdl(white, from, theirs, at[0], at[1], clip, tint, true);
                            }
                            ASSERT_EQ(Read(ours, mask), Read(theirs, mask))
                                << (blend ? "blend" : "copy") << " tint " << int(tint.r) << "," << int(tint.g) << ","
                                << int(tint.b) << "," << int(tint.a) << " from " << from.x << "," << from.y << " clip "
                                << clip.x << "," << clip.y << "," << clip.w << "," << clip.h << " at " << at[0] << ","
                                << at[1] << " format " << format;
                        }
                    }
                }
            }
        }
        engine::Sdl().SDL_FreeSurface(ours);
        engine::Sdl().SDL_FreeSurface(theirs);
    }
    engine::Sdl().SDL_FreeSurface(src);
    engine::Sdl().SDL_FreeSurface(white);
}

// Everything a frame blends through SoftBlit, drawn once that way and once by SDL alone (the
// drawer told of no software target, as before SoftBlit): the same pixels, every one of them.
TEST_F(RenderTest, AFrameBlendedBySoftBlitIsTheFrameSdlDraws) {
    auto& panel = AddSprite("Panel", "Panel", {0, 0, 0}, 800, 900);
    panel.type = SpriteType::Sliced;
    panel.color = engine::Color(1, 1, 1, 0.44f);  // faded and stretched: a shown picture, tinted
    auto& tinted = AddSprite("Dish", "14", {-150, -100, 0}, 240, 240);
    tinted.color = engine::Color(1.0f, 0.85f, 0.7f, 0.9f);
    tinted.depth = 2;
    AddSprite("Plain", "14", {150, -100, 0}, 240, 240).depth = 2;
    auto& bar = AddSprite("Bar", "White", {0, 200, 0}, 600, 80);
    bar.type = SpriteType::Filled;
    bar.fillAmount = 0.6f;
    bar.depth = 3;
    auto& outlined = AddLabel("+1,234", {0, 380, 0}, 400, 100, 60);
    outlined.effect = engine::LabelEffect::Outline;
    outlined.effectColor = engine::Color(0.54f, 0.23f, 0.05f, 1);
    outlined.effectDistance = 3;
    outlined.color = engine::Color(1.0f, 0.88f, 0.4f, 0.8f);  // a payout number on its way out
    auto& shadowed = AddLabel("Shadow [ff0000]red[-] text", {0, -380, 0}, 700, 100, 44);
    shadowed.effect = engine::LabelEffect::Shadow;
    auto& rotated = AddLabel("turned", {-200, 250, 0}, 200, 60, 40);
    rotated.transform().localEulerAngles = {0, 0, 20};  // drawn by SDL either way

    auto* drawer = frame().drawer();
    ASSERT_NE(drawer, nullptr);
    auto drawTwice = [&] {  // a stretched size is kept from its second frame on
        for (int i = 0; i < 2; ++i) {
            RenderSystem::Invalidate();
            Draw();
        }
    };
    drawTwice();
    EXPECT_GT(RenderSystem::lastFrameStats().softPixels, 100000) << "SoftBlit drew most of the frame";
    EXPECT_GE(drawer->shownTextureCount(), 1u);
    const auto soft = FramePixels(frame());

    drawer->UseSoftwareTarget(nullptr, nullptr);
    drawer->ClearCaches();
    drawTwice();
    EXPECT_EQ(RenderSystem::lastFrameStats().softPixels, 0);
    const auto sdl = FramePixels(frame());
    ASSERT_EQ(soft.size(), sdl.size());
    int differing = 0;
    for (std::size_t i = 0; i < soft.size(); ++i) differing += soft[i] != sdl[i];
    EXPECT_EQ(differing, 0);

    // The same partly redrawn: a payout number rising over the rest, region by region.
    drawer->UseSoftwareTarget(nullptr, frame().surface());
    drawer->ClearCaches();
    drawTwice();
    outlined.transform().localPosition = {0, 390, 0};
    Draw();
    const auto softRegion = FramePixels(frame());
    drawer->UseSoftwareTarget(nullptr, nullptr);
    drawer->ClearCaches();
    drawTwice();
    EXPECT_EQ(softRegion, FramePixels(frame()));

    // In a viewport off the corner, as full screen letterboxes the window: the same again.
    const SDL_Rect view{37, 21, 480, 900};
    engine::Sdl().SDL_RenderSetViewport(drawer->renderer(), &view);
    engine::Sdl().SDL_FillRect(frame().surface(), nullptr, 0);
    drawTwice();
    const auto sdlView = FramePixels(frame());
    drawer->UseSoftwareTarget(nullptr, frame().surface());
    drawer->ClearCaches();
    engine::Sdl().SDL_FillRect(frame().surface(), nullptr, 0);
    drawTwice();
    EXPECT_GT(RenderSystem::lastFrameStats().softPixels, 100000);
    EXPECT_EQ(sdlView, FramePixels(frame()));
}
