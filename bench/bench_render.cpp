// Offscreen drawing of a main-screen-sized interface at 540 x 960 (and 1080 x 1920): a background, the counters,
// fifteen plates with dishes and level badges, the feature buttons, the quick-buy bar and the
// cook. Set PLATEFUL_BENCH_SCREENSHOT=FILE to keep a picture of the frame.
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SdlDrawer.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UISprite.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <string>

namespace {

using engine::GameObject;
using engine::SpriteType;
using engine::Vector3;

// The name serves both as the object's name and as the sprite to look up. The atlas keeps its
// default, and the returned reference lets the caller adjust further fields.
engine::UISprite& Sprite(GameObject& parent, const std::string& name, Vector3 at, int w, int h, int depth,
                         SpriteType type = SpriteType::Simple) {
    auto& o = GameObject::Create(name, &parent);
    o.transform().localPosition = at;
    auto& s = o.AddComponent<engine::UISprite>();
    s.spriteName = name;
    s.width = w;
    s.height = h;
    s.depth = depth;
    s.type = type;
    return s;
}

// The box is 10 units taller than the font, so size 44 gives a height of 54.
engine::UILabel& Label(GameObject& parent, const std::string& text, Vector3 at, int w, int size, int depth,
                       engine::Color color = engine::Color::FromBytes(110, 62, 36)) {
    auto& o = GameObject::Create("Label", &parent);
    o.transform().localPosition = at;
    auto& l = o.AddComponent<engine::UILabel>();
    l.text = text;
    l.width = w;
    l.height = size + 10;
    l.fontSize = size;
    l.depth = depth;
    l.color = color;
    return l;
}

// Adds the screen to the current world, so a caller that wants just one screen must reset the
// world first. Coordinates are relative to the root, with the 1080 by 1920 background at the
// origin; depths rise from 0 there to 11 for the cook.
void BuildMainScreen() {
    auto& root = GameObject::Create("UIRoot");
    root.AddComponent<engine::UIRoot>();
    root.AddComponent<engine::UIPanel>();
    Sprite(root, "Background", {0, 0, 0}, 1080, 1920, 0);

    // Counters along the top.
    for (int i = 0; i < 2; ++i) {
        // The two counters mirror each other about the centre, and icon and text are offset from
        // x: the left icon lands at -430, its label at -220.
        const float x = i == 0 ? -250.0f : 250.0f;
        Sprite(root, "Counter", {x, 860, 0}, 440, 100, 1, SpriteType::Sliced);
        Sprite(root, i == 0 ? "CoinsIcon" : "CashIcon", {x - 180, 860, 0}, 96, 96, 2);
        Label(root, i == 0 ? "1.25M" : "$12.50", {x + 30, 860, 0}, 300, 44, 3);
    }
    Label(root, "[E8825A]+3.4K[-] / sec", {0, 770, 0}, 600, 36, 3);

    // The board: five rows of three plates, each with a dish and its level badge.
    for (int row = 0; row < 5; ++row) {
        for (int col = 0; col < 3; ++col) {
            const int index = row * 3 + col;
            // Columns fall at x = -300, 0 and 300; rows run down from y = 520 to -480.
            const Vector3 at{(static_cast<float>(col) - 1) * 300, 520 - static_cast<float>(row) * 250, 0};
            auto& plate = Sprite(root, "Plate", at, 230, 230, 4);
            // The dish is a sibling of its plate, not a child, so the same position applies to
            // both; under the plate the offset would count twice. Steps of 7 modulo 40 give each
            // of the fifteen plates a different sprite: index 1 gives 8, index 5 gives 36, index 6
            // wraps to 3.
            auto& dish = Sprite(*plate.gameObject().parent(), std::to_string(1 + (index * 7) % 40), at, 170, 170, 5);
            (void)dish;
            Sprite(root, "Badge", {at.x + 70, at.y - 80, 0}, 86, 50, 6, SpriteType::Sliced);
            Label(root, std::to_string(1 + (index * 7) % 40), {at.x + 70, at.y - 80, 0}, 80, 30, 7,
                  engine::Color::White());
        }
    }

    // Feature buttons and the quick-buy bar along the bottom.
    const char* features[] = {"SpinMoveIcon", "TaskMoveIcon", "ShopMoveIcon", "SpeedUpMoveIcon"};
    for (int i = 0; i < 4; ++i) {
        // Gives -390, -130, 130 and 390, evenly spaced about the centre.
        const float x = -390 + static_cast<float>(i) * 260;
        Sprite(root, features[i], {x, -640, 0}, 150, 150, 8);
        auto& red = Sprite(root, "RedPoint", {x + 55, -585, 0}, 40, 40, 9);
        (void)red;
    }
    Sprite(root, "Button_Orange", {0, -820, 0}, 560, 150, 8, SpriteType::Sliced);
    Sprite(root, "7", {-190, -815, 0}, 120, 120, 9);
    Label(root, "Buy  1,500", {40, -800, 0}, 360, 48, 9, engine::Color::White()).effect = engine::LabelEffect::Shadow;
    Sprite(root, "Bar_Bg", {40, -855, 0}, 340, 30, 9, SpriteType::Sliced);
    // Same place and size as Bar_Bg but one depth higher, so the unfilled part leaves the
    // background showing.
    auto& fill = Sprite(root, "Bar_Fill", {40, -855, 0}, 340, 30, 10, SpriteType::Filled);
    fill.fillAmount = 0.62f;

    // Built by hand because Sprite() sets no atlas. The name "1" is also used by the dish at index
    // 0, and the atlas keeps the two apart.
    auto& cook = GameObject::Create("Cook", &root);
    cook.transform().localPosition = {400, 700, 0};
    auto& s = cook.AddComponent<engine::UISprite>();
    s.atlas = "Character";
    s.spriteName = "1";
    s.width = s.height = 180;
    s.depth = 11;
}

// The library may enter this more than once per size while it settles the iteration count, so each
// entry builds the world and renderer afresh and tears both down.
void BM_DrawMainScreenOffscreen(benchmark::State& state) {
    engine::World::Reset();
    engine::RenderSystem::CreateOffscreen(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    BuildMainScreen();
    engine::World::Current().Step(1.0 / 60);
    engine::RenderSystem::DrawFrame();  // the first frame rasterises the sprites it shows
    for (auto _ : state) {
        engine::RenderSystem::DrawFrame();
    }
    // A separate list built after the timed loop, just to report how many items the screen yields.
    engine::DrawList list;
    list.Build();
    state.counters["items"] = static_cast<double>(list.size());
    // The picture has to be taken before Shutdown, while the renderer still exists.
    if (const char* file = std::getenv("PLATEFUL_BENCH_SCREENSHOT")) engine::RenderSystem::SaveScreenshot(file);
    engine::RenderSystem::Shutdown();
    engine::World::Reset();
}
// 540 x 960 is the default window; 1080 x 1920 a high-density one.
BENCHMARK(BM_DrawMainScreenOffscreen)->Args({540, 960})->Args({1080, 1920})->Unit(benchmark::kMillisecond);

// The first frame: fonts opened and every sprite on screen rasterised.
void BM_FirstFrameWithColdCaches(benchmark::State& state) {
    for (auto _ : state) {
        // Clears the previous iteration's screen, which would otherwise stay beneath the new one.
        // This reset, the building and the shutdown are all inside the timing.
        engine::World::Reset();
        engine::RenderSystem::CreateOffscreen(540, 960);
        BuildMainScreen();
        engine::World::Current().Step(1.0 / 60);
        engine::RenderSystem::DrawFrame();
        // Shutting the renderer down in each iteration is what makes the next first frame start
        // cold.
        engine::RenderSystem::Shutdown();
    }
    engine::World::Reset();
}
// The count is fixed at five, so the library does not search for one by rerunning this slow case.
BENCHMARK(BM_FirstFrameWithColdCaches)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
