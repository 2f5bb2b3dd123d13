// Frames are drawn only when the picture changes, and then only where it changed: whatever the
// change, the kept or partly redrawn picture is the one a full redraw gives.
#include "RenderFixture.h"

#include <SDL2/SDL.h>

#include <functional>
#include <vector>

using engine::RenderSystem;
using engine::SpriteType;
using render_test::Background;
using render_test::RenderTest;
using render_test::Rgb;

namespace {

std::vector<unsigned> Pixels(engine::OffscreenRenderer& frame) {
    SDL_Surface* s = frame.surface();
    std::vector<unsigned> out;
    for (int y = 0; y < s->h; ++y) {
        const auto* row = reinterpret_cast<const unsigned*>(static_cast<const unsigned char*>(s->pixels) + y * s->pitch);
        out.insert(out.end(), row, row + s->w);
    }
    return out;
}

class ChangedFramesTest : public RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        auto& panel = AddSprite("Panel", "Panel", {0, 0, 0}, 800, 900);
        panel.type = SpriteType::Sliced;
        bar = &AddSprite("Bar", "White", {0, 200, 0}, 600, 80);
        bar->type = SpriteType::Filled;
        bar->fillAmount = 0.5f;
        bar->depth = 2;
        dish = &AddSprite("Dish", "14", {-150, -100, 0}, 240, 240);
        dish->depth = 3;
        label = &AddLabel("120", {0, 380, 0}, 300, 100, 70);
        Draw();
    }
    engine::UISprite* bar = nullptr;
    engine::UISprite* dish = nullptr;
    engine::UILabel* label = nullptr;
    engine::UILabel* pop = nullptr;
};

TEST_F(ChangedFramesTest, AnUnchangedFrameIsNotDrawn) {
    const auto drawn = RenderSystem::framesDrawn();
    Draw();
    Draw();
    EXPECT_EQ(RenderSystem::framesDrawn(), drawn);
    EXPECT_EQ(RenderSystem::framesKept(), 2);
    RenderSystem::Invalidate();  // as an expose does
    Draw();
    EXPECT_EQ(RenderSystem::framesDrawn(), drawn + 1);
}

TEST_F(ChangedFramesTest, EachChangeIsDrawnAndMatchesAFullRedraw) {
    const std::pair<const char*, std::function<void()>> changes[] = {
        {"a sprite moved", [&] { dish->transform().localPosition = {120, -60, 0}; }},
        {"a label's text", [&] { label->text = "1,250,000"; }},
        {"a fill amount", [&] { bar->fillAmount = 0.8f; }},
        {"a tint", [&] { dish->color = engine::Color::FromBytes(90, 200, 90); }},
        {"a sprite hidden", [&] { dish->gameObject().SetActive(false); }},
        {"a sprite shown again", [&] { dish->gameObject().SetActive(true); }},
        {"a sprite swapped", [&] { dish->spriteName = "3"; }},
        {"an outlined label's text, wider than its box",
         [&] {
             label->effect = engine::LabelEffect::Outline;
             label->effectDistance = 16;
             label->overflow = engine::LabelOverflow::ClampContent;
             label->alignment = engine::TextAlignment::Center;
             label->text = "12,345,678,901";
         }},
        {"a label appears over the dish",
         [&] {
             pop = &AddLabel("+380", {-150, -60, 0}, 120, 60, 48);
             pop->effect = engine::LabelEffect::Shadow;
             pop->effectDistance = 16;
         }},
        {"that label rises", [&] { pop->transform().localPosition = {-150, -40, 0}; }},
        {"that label goes away", [&] { pop->gameObject().SetActive(false); }},
    };
    for (const auto& [name, change] : changes) {
        SCOPED_TRACE(name);
        const auto drawn = RenderSystem::framesDrawn();
        const auto before = Pixels(frame());
        change();
        Draw();
        EXPECT_EQ(RenderSystem::framesDrawn(), drawn + 1) << "the change was not drawn";
        const auto partial = Pixels(frame());
        EXPECT_NE(partial, before);
        RenderSystem::Invalidate();
        Draw();
        const auto full = Pixels(frame());
        int differ = 0, worst = 0, at = -1;
        for (std::size_t i = 0; i < full.size(); ++i) {
            if (full[i] == partial[i]) continue;
            ++differ;
            for (int shift : {0, 8, 16, 24}) {
                const int d = std::abs(static_cast<int>((full[i] >> shift) & 0xFF) - static_cast<int>((partial[i] >> shift) & 0xFF));
                if (d > worst) { worst = d; at = static_cast<int>(i); }
            }
        }
        // A smoothly scaled copy cut by the region samples from a slightly different origin: a
        // level of rounding at most, never a missing or stale piece.
        EXPECT_LE(worst, 2) << differ << " pixels differ from a full redraw, by up to " << worst << " at "
                            << at % 540 << "," << at / 540;
    }
}

TEST_F(ChangedFramesTest, AStretchedFlatSpriteIsFilledNotCopied) {
    // A flat mask across more than the screen: rectangles cut to the screen, no stretched copy.
    RenderSystem::Invalidate();
    Draw();
    const int stretchedBefore = RenderSystem::lastFrameStats().stretchedCopies;
    auto& mask = AddSprite("Mask", "White", {0, 0, 0}, 2400, 2900);
    mask.color = engine::Color{0, 0, 0, 0.5f};
    mask.depth = 20;
    RenderSystem::Invalidate();
    Draw();
    const auto& stats = RenderSystem::lastFrameStats();
    EXPECT_GE(stats.fills, 1);
    EXPECT_LE(stats.fillPixels, 2LL * 540 * 960) << "fills reach past the screen";
    EXPECT_EQ(stats.stretchedCopies, stretchedBefore);
    const Rgb shaded = At(0, 0);
    EXPECT_LT(shaded.r, Background().r * 0.6) << shaded;
}

// Sprites shown stretched are stretched once into pictures of their shown size: full frames
// after the first few copy them 1:1 and show exactly what stretching them every frame showed.
TEST_F(ChangedFramesTest, FullFramesCopyStretchedSpritesAtTheirShownSize) {
    auto& plate = AddSprite("Plate", "14", {120.3f, 150.6f, 0}, 300, 260);  // off the pixel grid
    plate.depth = 4;
    auto& meter = AddSprite("Meter", "Panel", {0, -300.4f, 0}, 500, 60);  // a capped bar at one length
    meter.type = SpriteType::Filled;
    meter.fillAmount = 0.6f;
    meter.depth = 5;
    std::vector<std::vector<unsigned>> frames;
    std::vector<int> stretched;
    for (int i = 0; i < 4; ++i) {
        RenderSystem::Invalidate();
        Draw();
        frames.push_back(Pixels(frame()));
        stretched.push_back(RenderSystem::lastFrameStats().stretchedCopies);
    }
    EXPECT_GT(stretched[0], 0) << "the fixture shows no stretched sprite";
    EXPECT_EQ(stretched[3], 0);
    EXPECT_GT(frame().drawer()->shownTextureCount(), 0u);
    for (int i = 1; i < 4; ++i) EXPECT_EQ(frames[i], frames[0]) << "frame " << i << " differs from stretching every frame";
}

// A scale tween shows each size once: nothing is kept for them, and every frame still shows the
// sprite at its size.
TEST_F(ChangedFramesTest, ASizeShownInOneFrameOnlyIsNotKept) {
    for (int i = 0; i < 3; ++i) {
        RenderSystem::Invalidate();
        Draw();
    }
    auto* drawer = frame().drawer();
    const std::size_t kept = drawer->shownTextureCount();
    for (bool whole : {true, false}) {  // redrawn whole, or only where the dish was and is
        for (float scale : {0.8f, 0.85f, 0.9f, 0.95f, 1.05f, 1.1f}) {
            dish->transform().localScale = {whole ? scale : scale + 0.01f, scale, 1};
            if (whole) RenderSystem::Invalidate();
            Draw();
            if (whole) {
                EXPECT_GT(RenderSystem::lastFrameStats().stretchedCopies, 0) << scale;
            }
        }
    }
    EXPECT_EQ(drawer->shownTextureCount(), kept);
}

// Past the byte budget the least recently drawn pictures go; what is not kept is stretched as
// before, so the frame looks the same either way.
TEST_F(ChangedFramesTest, ShownPicturesStayWithinTheirBudget) {
    for (int i = 0; i < 3; ++i) {
        RenderSystem::Invalidate();
        Draw();
    }
    const auto unbounded = Pixels(frame());
    auto* drawer = frame().drawer();
    const std::size_t all = drawer->shownTextureBytes();
    ASSERT_GT(drawer->shownTextureCount(), 1u);
    for (std::size_t budget : {all - 1, all / 2, std::size_t{0}}) {
        SCOPED_TRACE(budget);
        drawer->SetShownTextureBudget(budget);
        for (int i = 0; i < 3; ++i) {
            RenderSystem::Invalidate();
            Draw();
            EXPECT_LE(drawer->shownTextureBytes(), budget);
            EXPECT_EQ(Pixels(frame()), unbounded);
        }
    }
    EXPECT_EQ(drawer->shownTextureCount(), 0u);
    EXPECT_GT(RenderSystem::lastFrameStats().stretchedCopies, 0);
}

}  // namespace
