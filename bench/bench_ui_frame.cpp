// One interface frame without drawing: the world's step (components, 20 running tweens) and the
// draw list of a tree of 300 widgets (sprites and labels in rows, under three panels).
// Target: 100 microseconds a frame.
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/tween/TweenAlpha.h"
#include "engine/ui/tween/TweenPosition.h"
#include "engine/ui/tween/TweenRotation.h"
#include "engine/ui/tween/TweenScale.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

constexpr int kPanels = 3;
constexpr int kGroupsPerPanel = 4;
constexpr int kRowsPerGroup = 5;
constexpr int kWidgetsPerRow = 5;  // 3 x 4 x 5 x 5 = 300 widgets
// BuildTree puts a tween on every fifteenth widget, so kTweens * 15 must not exceed the widget
// count: the last index is 19 * 15 = 285, out of 300. Raising this number, or shrinking the tree,
// needs that step changed too.
constexpr int kTweens = 20;

// Builds the tree and returns its widgets' objects.
std::vector<engine::GameObject*> BuildTree() {
    using engine::GameObject;
    // Filled innermost loop first, so a widget's index is ((p * 4 + g) * 5 + r) * 5 + w. The
    // choice of tween targets below relies on this order.
    std::vector<GameObject*> widgets;
    GameObject& root = GameObject::Create("UIRoot");
    root.AddComponent<engine::UIRoot>();
    for (int p = 0; p < kPanels; ++p) {
        // Names are unique only among siblings: every panel has a Group0 and every group a Row0,
        // so code that needs one widget should go through the returned pointers.
        GameObject& panelObject = GameObject::Create("Panel" + std::to_string(p), &root);
        auto& panel = panelObject.AddComponent<engine::UIPanel>();
        panel.depth = p;
        for (int g = 0; g < kGroupsPerPanel; ++g) {
            GameObject& group = GameObject::Create("Group" + std::to_string(g), &panelObject);
            // The groups sit at y = -600, -200, 200 and 600. Five rows 70 apart span 280, less
            // than the 400 between groups, so rows of neighbouring groups keep apart.
            group.transform().localPosition = {0, 400.0f * static_cast<float>(g) - 600};
            for (int r = 0; r < kRowsPerGroup; ++r) {
                GameObject& row = GameObject::Create("Row" + std::to_string(r), &group);
                row.transform().localPosition = {0, 70.0f * static_cast<float>(r)};
                for (int w = 0; w < kWidgetsPerRow; ++w) {
                    GameObject& item = GameObject::Create("Item" + std::to_string(w), &row);
                    item.transform().localPosition = {200.0f * static_cast<float>(w) - 400, 0};
                    // True only for w = 2, so each row holds one label and four sprites: 60 labels
                    // and 240 sprites in all.
                    if (w % 3 == 2) {
                        auto& label = item.AddComponent<engine::UILabel>();
                        label.text = "[FFD700]+1.5K[-] coins";
                        // Always 12 here, above the sprites' depths of 0 to 4 in the same panel.
                        label.depth = 10 + w;
                        label.width = 180;
                        label.height = 60;
                    } else {
                        auto& sprite = item.AddComponent<engine::UISprite>();
                        // w + r is at most 8, so the names run from "1" to "9" and the remainder
                        // by 40 never wraps at these sizes.
                        sprite.spriteName = std::to_string(1 + (w + r) % 40);
                        sprite.depth = w;
                        sprite.width = sprite.height = 120;
                    }
                    widgets.push_back(&item);
                }
            }
        }
    }
    // Twenty running tweens of every kind, spread over the tree; long enough never to end.
    for (int i = 0; i < kTweens; ++i) {
        // Fifteen widgets are three whole rows, so the target is always the first item of a row,
        // which is a sprite, and no widget gets two tweens.
        GameObject& target = *widgets[static_cast<std::size_t>(i * 15)];
        engine::UITweener* tween = nullptr;
        switch (i % 4) {
            case 0: {
                auto& t = target.AddComponent<engine::TweenPosition>();
                // Starts from where the row layout put the item, so the tween moves it 30 units
                // from its own place instead of pulling it to the row's origin.
                t.from = target.transform().localPosition;
                t.to = t.from + engine::Vector3{0, 30};
                tween = &t;
                break;
            }
            case 1: {
                auto& t = target.AddComponent<engine::TweenScale>();
                t.from = {1, 1, 1};
                t.to = {1.45f, 1.45f, 1};
                tween = &t;
                break;
            }
            case 2: {
                auto& t = target.AddComponent<engine::TweenRotation>();
                // Only the end is set; the start keeps the component's default.
                t.to = {0, 0, 360};
                tween = &t;
                break;
            }
            default: {
                auto& t = target.AddComponent<engine::TweenAlpha>();
                t.from = 1;
                t.to = 0.2f;
                tween = &t;
                break;
            }
        }
        // Durations run from 0.5 s to 2.4 s, all different, so the tweens do not turn round
        // together on the same frame.
        tween->duration = 0.5f + 0.1f * static_cast<float>(i);
        // The repeating styles are what keep the tweens running, since each pass is short. Kinds
        // go by i % 4, so position and rotation (even i) always loop, while scale and alpha (odd
        // i) always go back and forth.
        tween->style = i % 2 ? engine::UITweener::Style::PingPong : engine::UITweener::Style::Loop;
        tween->method = engine::UITweener::Method::EaseInOut;
    }
    return widgets;
}

// Times a step and a draw list build together. The world and clock are reset before the tree is
// built, so nothing left by an earlier benchmark is counted, and reset again at the end for the
// next one.
void BM_UIFrame300Widgets20Tweens(benchmark::State& state) {
    engine::World::Reset();
    engine::Time::Reset();
    const auto widgets = BuildTree();
    auto& world = engine::World::Current();
    engine::DrawList list;
    world.Step(1.0 / 60.0);  // starts every component
    for (auto _ : state) {
        // The step comes first, so that the list is built from the tween values of this same
        // frame.
        world.Step(1.0 / 60.0);
        list.Build();
        benchmark::DoNotOptimize(list.items().data());
    }
    // Both counters are read before the reset below; drawItems is the size of the last list built.
    state.counters["widgets"] = static_cast<double>(widgets.size());
    state.counters["drawItems"] = static_cast<double>(list.size());
    engine::World::Reset();
}
BENCHMARK(BM_UIFrame300Widgets20Tweens)->Unit(benchmark::kMicrosecond);

// The two halves apart, to see where a frame's time goes.
void BM_UIWorldStepOnly(benchmark::State& state) {
    engine::World::Reset();
    engine::Time::Reset();
    BuildTree();
    auto& world = engine::World::Current();
    // Untimed first step, so that starting the components does not weigh on the measured ones.
    world.Step(1.0 / 60.0);
    for (auto _ : state) world.Step(1.0 / 60.0);
    engine::World::Reset();
}
BENCHMARK(BM_UIWorldStepOnly)->Unit(benchmark::kMicrosecond);

// Steps the world once and then builds the list over and over, so the tweens stand still and every
// pass works on an unchanged tree.
void BM_UIDrawListBuildOnly(benchmark::State& state) {
    engine::World::Reset();
    engine::Time::Reset();
    BuildTree();
    engine::World::Current().Step(1.0 / 60.0);
    engine::DrawList list;
    for (auto _ : state) {
        list.Build();
        benchmark::DoNotOptimize(list.items().data());
    }
    engine::World::Reset();
}
BENCHMARK(BM_UIDrawListBuildOnly)->Unit(benchmark::kMicrosecond);

}  // namespace
