// The stretch component: sizes against the visible area and against containers, kept ratios,
// scaled parents, and template configuration.
#include "TestWorld.h"

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/ui/Templates.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/anim/AnimComponents.h"
#include "engine/ui/anim/UIStretch.h"

#include <gtest/gtest.h>

#include <vector>

using engine::GameObject;
using engine::UIStretch;
using testing_support::TestWorld;

namespace {

// Sizes sprites through stretch components and compares the resulting width and height with
// worked-out values. A test sets the screen size or a container, builds a sprite and its stretch
// together, and then steps the world, because the new size is read only after a frame has run.
// Screen size is static state shared with other tests, so the fixture saves it on construction and
// puts it back in TearDown. The last test builds its objects from a template and also reads the
// log.
class AnimStretchTest : public ::testing::Test {
protected:
    // Runs before each test, so the registration is repeated and has to tolerate that.
    void SetUp() override { engine::RegisterAnimComponents(); }
    void TearDown() override {
        engine::Screen::width = savedWidth;
        engine::Screen::height = savedHeight;
    }
    // A 200 x 100 sprite with a stretch of `style` on the visible area.
    UIStretch& MakeStretch(UIStretch::Style style, GameObject* parent = nullptr) {
        // The container stays unset here; a test that wants one assigns it before its first step.
        GameObject& obj = GameObject::Create("Stretched", parent);
        auto& sprite = obj.AddComponent<engine::UISprite>();
        sprite.width = 200;
        sprite.height = 100;
        auto& stretch = obj.AddComponent<UIStretch>();
        stretch.style = style;
        return stretch;
    }
    // Dereferences without a null check, so it suits stretches from MakeStretch, which puts the
    // sprite on the same object.
    static engine::UISprite& Sprite(UIStretch& s) { return *s.gameObject().GetComponent<engine::UISprite>(); }

    TestWorld world;
    int savedWidth = engine::Screen::width, savedHeight = engine::Screen::height;
};

TEST_F(AnimStretchTest, StylesSizeAgainstTheVisibleArea) {
    struct Case {
        int screenW, screenH;
        UIStretch::Style style;
        // `relative` is a fraction of the measured area, and `padding` is added afterwards in
        // units: 1080 x 1 - 40 = 1040.
        engine::Vector3 relative, padding;
        int width, height;
    };
    using S = UIStretch::Style;
    // The expected sizes follow from a visible area of 1080 x 1920 for 540 x 960, 1080 x 2340 for
    // 1080 x 2340, and 1440 x 1920 for 1536 x 2048. BasedOnHeight takes both sides from the
    // height: 0.5 x 1920 = 960 and 0.25 x 1920 = 480. Where a style leaves a side alone, the
    // sprite's own 200 or 100 remains.
    const std::vector<Case> cases = {
        {540, 960, S::Both, {1, 0.5f}, {0, 0}, 1080, 960},
        {540, 960, S::Horizontal, {1, 1}, {-40, 0}, 1040, 100},
        {540, 960, S::Vertical, {1, 0.25f}, {0, 0}, 200, 480},
        {1080, 2340, S::Vertical, {1, 1}, {0, 0}, 200, 2340},          // a taller phone shows more height
        {540, 960, S::BasedOnHeight, {0.5f, 0.25f}, {0, 0}, 960, 480},
        {1536, 2048, S::FillKeepingRatio, {1, 1}, {0, 0}, 3840, 1920},  // 2:1 covering 1440 x 1920
        {1536, 2048, S::FitInternalKeepingRatio, {1, 1}, {0, 0}, 1440, 720},
        {540, 960, S::FitInternalKeepingRatio, {1, 1}, {0, 0}, 1080, 540},
        {540, 960, S::None, {1, 1}, {0, 0}, 200, 100},
    };
    for (const auto& c : cases) {
        // The screen has to be set before the step, since the stretch measures it there.
        engine::Screen::width = c.screenW;
        engine::Screen::height = c.screenH;
        auto& s = MakeStretch(c.style);
        s.relativeSize = c.relative;
        s.borderPadding = c.padding;
        world.Step(1, 0.125);
        EXPECT_EQ(Sprite(s).width, c.width) << c.screenW << "x" << c.screenH << " style " << static_cast<int>(c.style);
        EXPECT_EQ(Sprite(s).height, c.height) << c.screenW << "x" << c.screenH << " style " << static_cast<int>(c.style);
        GameObject::Destroy(s.gameObject());
        world.Step();
    }
}

TEST_F(AnimStretchTest, AContainerWidgetAndScaledParentsAreMeasuredInWorldUnits) {
    GameObject& frame = GameObject::Create("Frame");
    frame.transform().localScale = {2, 2, 1};
    auto& box = frame.AddComponent<engine::UISprite>();
    box.width = 400;
    box.height = 300;
    GameObject& half = GameObject::Create("Half");
    half.transform().localScale = {0.5f, 0.5f, 1};
    auto& s = MakeStretch(UIStretch::Style::Both, &half);
    s.container = &frame;
    // Half the frame's height is 300 world units, and 300 / 0.5 gives 600 under the half-scale
    // parent; the full width gives 800 / 0.5 = 1600.
    s.relativeSize = {1, 0.5f};
    world.Step(1, 0.125);
    // The frame is 800 x 600 on screen; under a half-scale parent that takes 1600 x 600 units.
    EXPECT_EQ(Sprite(s).width, 1600);
    EXPECT_EQ(Sprite(s).height, 600);
}

// `once` never sets runOnlyOnce, so it shows the default: it keeps 300 from its first frame while
// `follow` measures again and takes 500.
TEST_F(AnimStretchTest, OnceByDefaultOrFollowingTheContainer) {
    GameObject& frame = GameObject::Create("Frame");
    auto& box = frame.AddComponent<engine::UISprite>();
    box.width = 300;
    auto& once = MakeStretch(UIStretch::Style::Horizontal);
    once.container = &frame;
    auto& follow = MakeStretch(UIStretch::Style::Horizontal);
    follow.container = &frame;
    follow.runOnlyOnce = false;
    world.Step(1, 0.125);
    box.width = 500;
    world.Step(1, 0.125);
    EXPECT_EQ(Sprite(once).width, 300);
    EXPECT_EQ(Sprite(follow).width, 500);
    // `follow` still has its container assigned at this point, so it must notice the loss and not
    // measure a destroyed object.
    GameObject::Destroy(frame);
    world.Step(2, 0.125);  // a container that is gone: the visible area instead
    EXPECT_EQ(Sprite(follow).width, static_cast<int>(engine::UIRoot::VisibleWidth()));
}

TEST_F(AnimStretchTest, TemplatesNameTheContainerAndReportTheUnknown) {
    const auto tree = nlohmann::json::parse(R"({"name": "Win", "children": [
        {"name": "Bg", "components": [{"type": "UISprite", "width": 640, "height": 480}]},
        {"name": "Bar", "components": [{"type": "UISprite", "width": 10, "height": 40},
                                       {"type": "UIStretch", "style": "Horizontal", "container": "Bg",
                                        "relativeSize": [0.5, 1], "borderPadding": [-20, 0]}]},
        {"name": "Lost", "components": [{"type": "UISprite"},
                                        {"type": "UIStretch", "style": "Sideways", "container": "Nowhere"}]}]})");
    // The bad style and container name under "Lost" are reported in the log, yet the tree is still
    // built and a root returned.
    GameObject* root = engine::Templates::InstantiateJson(tree, "Windows/StretchTest");
    ASSERT_NE(root, nullptr);
    world.Step(1, 0.125);
    // "Bar" finds its sibling "Bg" by name: 640 x 0.5 - 20 = 300.
    EXPECT_EQ(root->FindChild("Bar")->GetComponent<engine::UISprite>()->width, 300);
    EXPECT_TRUE(world.log().Contains("Windows/StretchTest"));
    EXPECT_TRUE(world.log().Contains("unknown stretch style 'Sideways'"));
    EXPECT_TRUE(world.log().Contains("stretch container 'Nowhere' not found"));
}

}  // namespace
