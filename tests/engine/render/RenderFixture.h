/*
 * Gives each test a root object carrying a UIRoot and a UIPanel, under which widgets are added
 * through helpers that return references. A test sets fields on those references, calls Draw, and
 * only then reads pixels, since reading looks at the last drawn frame. Positions are in UI units
 * and are converted to pixels on reading. A fixture that overrides SetUp must call this one before
 * adding widgets, because they hang from the root made there.
 */
#pragma once
// An offscreen 540 x 960 frame over a fresh world, and helpers to build widgets and read pixels
// at UI positions.
#include "TestWorld.h"

#include "engine/core/GameObject.h"
#include "engine/render/OffscreenRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UISprite.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace render_test {

struct Rgb {
    int r = 0, g = 0, b = 0;
    // Zero for any pure grey, large for strong colours: {230, 40, 40} gives 190.
    int Spread() const { return std::max({r, g, b}) - std::min({r, g, b}); }
    // Each channel is compared on its own and the limit is inclusive: by default a difference of
    // 12 passes and 13 fails.
    bool Near(const Rgb& o, int tolerance = 12) const {
        return std::abs(r - o.r) <= tolerance && std::abs(g - o.g) <= tolerance && std::abs(b - o.b) <= tolerance;
    }
};

inline std::ostream& operator<<(std::ostream& os, const Rgb& c) {
    return os << "(" << c.r << "," << c.g << "," << c.b << ")";
}

// The background colour behind every frame.
inline Rgb Background() {
    // Adding 0.5 before the cast rounds to the nearest level instead of cutting down.
    const auto& c = engine::Renderer::kBackground;
    return {static_cast<int>(c.r * 255 + 0.5f), static_cast<int>(c.g * 255 + 0.5f), static_cast<int>(c.b * 255 + 0.5f)};
}

class RenderTest : public ::testing::Test {
protected:
    void SetUp() override {
        // On failure this leaves SetUp with root still null, and gtest then skips the test body.
        ASSERT_TRUE(engine::RenderSystem::CreateOffscreen(540, 960));
        auto& rootObject = engine::GameObject::Create("UIRoot");
        rootObject.AddComponent<engine::UIRoot>();
        rootObject.AddComponent<engine::UIPanel>();
        root = &rootObject;
    }
    void TearDown() override { engine::RenderSystem::Shutdown(); }

    // The cast relies on the renderer SetUp created, so this must not be used after Shutdown.
    engine::OffscreenRenderer& frame() { return *static_cast<engine::OffscreenRenderer*>(engine::RenderSystem::current()); }

    engine::UISprite& AddSprite(const std::string& name, const std::string& sprite, engine::Vector3 at, int w, int h,
                                engine::GameObject* parent = nullptr) {
        auto& object = engine::GameObject::Create(name, parent ? parent : root);
        object.transform().localPosition = at;
        auto& s = object.AddComponent<engine::UISprite>();
        s.spriteName = sprite;
        s.width = w;
        s.height = h;
        return s;
    }

    engine::UILabel& AddLabel(const std::string& text, engine::Vector3 at, int w, int h, int size) {
        auto& object = engine::GameObject::Create("Label", root);
        object.transform().localPosition = at;
        auto& l = object.AddComponent<engine::UILabel>();
        l.text = text;
        l.width = w;
        l.height = h;
        l.fontSize = size;
        // Above the depths tests give most sprites; whatever must cover a label needs a higher
        // one.
        l.depth = 10;
        return l;
    }

    void Draw() { engine::RenderSystem::DrawFrame(); }

    // The pixel under a UI position.
    Rgb At(float uiX, float uiY) {
        float px = 0, py = 0;
        engine::UIRoot::UIToScreen({uiX, uiY, 0}, px, py);
        const unsigned p = frame().PixelAt(static_cast<int>(px), static_cast<int>(py));
        return {static_cast<int>((p >> 16) & 0xFF), static_cast<int>((p >> 8) & 0xFF), static_cast<int>(p & 0xFF)};
    }

    // Counts pixels in a UI rectangle that satisfy `pred`.
    template <typename Pred>
    int CountIn(float x0, float y0, float x1, float y1, Pred pred) {
        int count = 0;
        // Samples every second unit and leaves out the far edges, so a 200 x 240 rectangle gives
        // at most 100 x 120 = 12000. Thresholds in tests count these samples.
        for (float y = y0; y < y1; y += 2) {
            for (float x = x0; x < x1; x += 2) {
                if (pred(At(x, y))) ++count;
            }
        }
        return count;
    }

    testing_support::TestWorld world;
    engine::GameObject* root = nullptr;
};

}  // namespace render_test
