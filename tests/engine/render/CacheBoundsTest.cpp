// The drawer's caches stay within their bounds however many sizes and texts a long session shows:
// each is checked after every frame while far more is drawn than the bound can hold.
#include "RenderFixture.h"

#include <algorithm>
#include <string>

using engine::RenderSystem;
using engine::SpriteTextureCache;
using engine::TextTextureCache;
using render_test::RenderTest;

namespace {

// A sliced panel shown at a new size every two frames (a size is kept once seen in two): large
// ones fill the byte budget, small ones the count.
TEST_F(RenderTest, ShownPicturesStayWithinTheirBoundsOverManySizes) {
    struct Case {
        const char* what;
        int width, height, sizes;
        bool byBytes;
    };
    for (const Case& c : {Case{"full-screen panels", 1000, 1800, 24, true}, Case{"small panels", 60, 60, 300, false}}) {
        SCOPED_TRACE(c.what);
        auto& panel = AddSprite("Panel", "Panel", {0, 0, 0}, c.width, c.height);
        panel.type = engine::SpriteType::Sliced;
        auto* drawer = frame().drawer();
        std::size_t mostBytes = 0, mostCount = 0;
        for (int i = 0; i < c.sizes; ++i) {
            panel.width = c.width + 2 * i;
            for (int twice = 0; twice < 2; ++twice) {
                RenderSystem::Invalidate();
                Draw();
                ASSERT_LE(drawer->shownTextureBytes(), SpriteTextureCache::kShownBudgetBytes) << "size " << i;
                ASSERT_LE(drawer->shownTextureCount(), SpriteTextureCache::kShownMaxCount) << "size " << i;
                mostBytes = std::max(mostBytes, drawer->shownTextureBytes());
                mostCount = std::max(mostCount, drawer->shownTextureCount());
            }
        }
        // The bound was what held the cache, not a shortage of pictures to keep.
        if (c.byBytes) EXPECT_GT(mostBytes, SpriteTextureCache::kShownBudgetBytes * 3 / 4);
        else EXPECT_EQ(mostCount, SpriteTextureCache::kShownMaxCount);
        // The latest size is the one kept and drawn 1:1.
        EXPECT_EQ(RenderSystem::lastFrameStats().stretchedCopies, 0);
        panel.gameObject().SetActive(false);
        drawer->ClearCaches();
    }
}

// Counters showing a new number every frame: one large one fills the byte budget within the
// second its runs are kept, many small ones the count.
TEST_F(RenderTest, TextTexturesStayWithinTheirBoundsWhateverNumbersAreShown) {
    struct Case {
        const char* what;
        int labels, fontSize;
        bool byBytes;
    };
    for (const Case& c : {Case{"one large counter", 1, 200, true}, Case{"many small counters", 40, 24, false}}) {
        SCOPED_TRACE(c.what);
        std::vector<engine::UILabel*> labels;
        for (int k = 0; k < c.labels; ++k) {
            labels.push_back(&AddLabel("0", {0, 900.0f - 45.0f * static_cast<float>(k), 0}, 1060, 40 + c.fontSize, c.fontSize));
        }
        auto* drawer = frame().drawer();
        std::size_t mostBytes = 0, mostCount = 0;
        for (long long f = 0; f < 150; ++f) {
            for (int k = 0; k < c.labels; ++k) labels[k]->text = std::to_string(100000000000LL + (f * c.labels + k) * 7919);
            Draw();
            ASSERT_LE(drawer->textTextureBytes(), TextTextureCache::kBudgetBytes) << "frame " << f;
            ASSERT_LE(drawer->textTextureCount(), TextTextureCache::kMaxCount) << "frame " << f;
            mostBytes = std::max(mostBytes, drawer->textTextureBytes());
            mostCount = std::max(mostCount, drawer->textTextureCount());
        }
        if (c.byBytes) EXPECT_GT(mostBytes, TextTextureCache::kBudgetBytes * 3 / 4);
        else EXPECT_GT(mostCount, TextTextureCache::kMaxCount * 3 / 4);
        for (auto* l : labels) l->gameObject().SetActive(false);
        drawer->ClearCaches();
    }
}

}  // namespace
