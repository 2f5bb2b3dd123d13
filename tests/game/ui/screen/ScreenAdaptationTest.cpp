// Screen stretch, grey sprites and the character's frame timeline.
#include "WindowTestFixture.h"

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/ui/Templates.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UISprite.h"
#include "game/ui/screen/CustomUISprite.h"
#include "game/ui/screen/FullScreenTransform.h"
#include "game/ui/screen/ScreenAdpater.h"
#include "game/ui/screen/UISpriteCharacterAnim.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using engine::GameObject;
using nlohmann::json;

namespace {

// Three parts of the screen code are driven here: the components that stretch a background to the
// screen, the sprite that swaps to a grey material, and the frame animation of a character. The
// stretch tests set the screen size before the component is created, because the result is read
// with no frame in between. The animation tests step game time in small frames and record sprite
// name changes in a timeline, which the checks then compare with the expected order and spacing.
class ScreenAdaptationTest : public ui_test::UiFixture {};

TEST_F(ScreenAdaptationTest, StretchCoversScreensOfOtherShapes) {
    struct Case {
        int screenW, screenH;
        int width, height;
    };
    // The reference is 1080x1920, a height to width ratio of 1.778. At 1080x2340 the ratio is
    // 2.167, so the width stays and the height becomes 1080 * 2340 / 1080 = 2340. At 1536x2048 it
    // is 1.333, so the height stays and the width becomes 1920 * 1536 / 2048 = 1440. One side
    // grows and neither shrinks, so the background leaves no gap.
    const Case cases[] = {
        {1080, 2340, 1080, 2340},  // taller: height grows
        {1536, 2048, 1440, 1920},  // wider: width grows
        {720, 1280, 1080, 1920},   // the reference shape: unchanged
        {1080, 1920, 1080, 1920},
    };
    // Both component types have to give the same sizes, so they share one table.
    for (const char* type : {"ScreenAdpater", "FullScreenTransform"}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(type) + " " + std::to_string(c.screenW) + "x" + std::to_string(c.screenH));
            engine::Screen::width = c.screenW;
            engine::Screen::height = c.screenH;
            GameObject* bg = engine::Templates::InstantiateJson(
                {{"name", "Bg"}, {"components", {{{"type", "UISprite"}, {"width", 1080}, {"height", 1920}}, {{"type", type}}}}},
                "test");
            ASSERT_NE(bg, nullptr);
            auto* sprite = bg->GetComponent<engine::UISprite>();
            EXPECT_EQ(sprite->width, c.width);
            EXPECT_EQ(sprite->height, c.height);
        }
    }
}

TEST_F(ScreenAdaptationTest, StretchPicksTheSpriteAndLeavesObjectsWithoutWidgetsAlone) {
    engine::Screen::width = 1080;
    engine::Screen::height = 2340;
    GameObject& bare = GameObject::Create("Bare");
    bare.transform().localScale = {2, 2, 1};
    auto& adapter = bare.AddComponent<ScreenAdpater>();
    // The ratio is height over width, about 1.778. Dividing the other way round would give 0.5625
    // and swap the taller and wider cases.
    EXPECT_FLOAT_EQ(adapter.originRatio, 1920.0f / 1080.0f);
    EXPECT_EQ(bare.transform().localScale, (engine::Vector3{2, 2, 1}));

    GameObject& both = GameObject::Create("Both");
    auto& widget = both.AddComponent<engine::UIWidget>();
    widget.height = 1000;
    auto& sprite = both.AddComponent<engine::UISprite>();
    // Sizes are set before the component is added, because the stretch runs on adding it and works
    // from the size it finds.
    sprite.height = 1920;
    both.AddComponent<FullScreenTransform>();
    EXPECT_EQ(sprite.height, 2340);
    // The plain widget was added first, yet it keeps its height: a sprite is preferred over a
    // widget on the same object, whatever their order.
    EXPECT_EQ(widget.height, 1000);
}

TEST_F(ScreenAdaptationTest, GreyModeSwapsTheMaterialAndRebuildsThePanel) {
    GameObject& root = GameObject::Create("Panel");
    auto& panel = root.AddComponent<engine::UIPanel>();
    // The icon is made a child of the panel's object so that the sprite can find its panel by
    // going up the hierarchy.
    GameObject& icon = GameObject::Create("Icon", &root);
    auto& sprite = icon.AddComponent<CustomUISprite>();
    sprite.atlas = "Game";
    sprite.spriteName = "Coins";
    EXPECT_EQ(sprite.DrawMaterial().mainTexture, "Game");
    EXPECT_EQ(sprite.DrawMaterial().shader, "");

    // Read before the switch to grey; a higher value afterwards shows that the panel rebuilt its
    // drawing with the new material.
    const unsigned before = panel.generation;
    sprite.SetGray();
    EXPECT_TRUE(sprite.isGrey());
    ASSERT_NE(sprite._GrayMaterial, nullptr);
    EXPECT_EQ(sprite.DrawMaterial().shader, "Custom/Gray");
    // Grey changes the shader but keeps the atlas as texture, so the same picture is drawn.
    EXPECT_EQ(sprite.DrawMaterial().mainTexture, "Game");
    EXPECT_EQ(sprite._ParentPanel.get(), &panel);
    EXPECT_GT(panel.generation, before);
    EXPECT_TRUE(panel.enabled);

    auto first = sprite._GrayMaterial;
    sprite.SetGray();
    EXPECT_NE(sprite._GrayMaterial, first);  // a fresh grey material each time

    sprite.SetNormal();
    EXPECT_FALSE(sprite.isGrey());
    // Going back drops the grey material and leaves the material name empty, so drawing falls back
    // to the atlas as it did at the start.
    EXPECT_EQ(sprite._GrayMaterial, nullptr);
    EXPECT_EQ(sprite.material, "");
    EXPECT_EQ(sprite.DrawMaterial().mainTexture, "Game");

    sprite.SetVisible(false);
    // Hiding works through a zero scale. Showing again sets the scale to one and does not restore
    // an earlier value.
    EXPECT_EQ(icon.transform().localScale, engine::Vector3::Zero());
    sprite.SetVisible(true);
    EXPECT_EQ(icon.transform().localScale, engine::Vector3::One());
}

// Sprite names over time, recorded whenever the shown frame changes.
struct Timeline {
    // Pairs of game time in seconds and the sprite name shown from then on.
    std::vector<std::pair<double, std::string>> changes;
    int finishes = 0;
};

class CharacterAnimTest : public ui_test::UiFixture {
protected:
    // 0.1 s is 3.2 of these frames, so a change comes after 3 or 4 of them. That is why the
    // spacing checks allow one frame of difference.
    static constexpr double kFrame = 1.0 / 32.0;  // binary exact; 0.1 s is not a whole number of frames

    // Makes a character resting on frame 1 with 8 frames as the maximum, 10 frames a second and a
    // 4 s rest. The finish callback counts into this fixture's timeline.
    UISpriteCharacterAnim& Make(bool loop, const std::string& atlas = "Character") {
        GameObject* go = engine::Templates::InstantiateJson(
            {{"name", "Chef"},
             {"components",
              {{{"type", "UISprite"}, {"atlas", atlas}, {"spriteName", "1"}},
               {{"type", "UISpriteCharacterAnim"}, {"_MaxCount", 8}, {"_FrameRate", 10}, {"_CurrentIndex", 1},
                {"_IntervalTime", 4}, {"loop", loop}, {"pixelSnap", false}}}}},
            "test");
        auto* anim = go->GetComponent<UISpriteCharacterAnim>();
        anim->onFinished = [this] { ++timeline.finishes; };
        return *anim;
    }
    void Run(UISpriteCharacterAnim& anim, double seconds) {
        auto* sprite = anim.gameObject().GetComponent<engine::UISprite>();
        // Starts from the name shown now, so back-to-back runs continue one timeline without a
        // false change at the seam.
        std::string last = sprite->spriteName;
        const double end = engine::Time::time() + seconds;
        // Steps whole frames until the end time is reached and looks once after each, so a length
        // that is not a whole number of frames runs slightly over.
        while (engine::Time::time() < end) {
            world.Step(1, kFrame);
            if (sprite->spriteName != last) {
                last = sprite->spriteName;
                timeline.changes.emplace_back(engine::Time::time(), last);
            }
        }
    }
    Timeline timeline;
};

TEST_F(CharacterAnimTest, RestsThenPlaysTwoToSevenThenOneAndRepeats) {
    UISpriteCharacterAnim& anim = Make(true);
    Run(anim, 4.0);
    // Nothing may change during the rest of 4 s; the first new frame is due 0.1 s after it.
    EXPECT_TRUE(timeline.changes.empty());
    Run(anim, 1.0);
    // The assert stops the test here if the count is wrong, because the lines below index up to 6.
    ASSERT_EQ(timeline.changes.size(), 7u);
    for (int i = 0; i < 6; ++i) EXPECT_EQ(timeline.changes[static_cast<std::size_t>(i)].second, std::to_string(i + 2));
    EXPECT_EQ(timeline.changes[6].second, "1");
    EXPECT_EQ(timeline.finishes, 1);
    // One frame every 0.1 s (to within a frame).
    for (std::size_t i = 1; i < timeline.changes.size(); ++i) {
        EXPECT_NEAR(timeline.changes[i].first - timeline.changes[i - 1].first, 0.1, kFrame + 1e-9);
    }
    const double runEnd = timeline.changes.back().first;
    // The next run starts after another rest of 4 s.
    Run(anim, 4.0);
    ASSERT_GT(timeline.changes.size(), 7u);
    EXPECT_EQ(timeline.changes[7].second, "2");
    // Measured from the moment frame 1 came back: 4 s of rest plus 0.1 s until frame 2. Both ends
    // can be off by a frame, hence twice the tolerance.
    EXPECT_NEAR(timeline.changes[7].first - runEnd, 4.1, 2 * kFrame);
}

TEST_F(CharacterAnimTest, WithoutLoopTheRunsRepeatButFrameOneIsNotShownAgain) {
    UISpriteCharacterAnim& anim = Make(false);
    Run(anim, 5.0);
    // Six changes instead of seven: frames 2 to 7 are shown and the step back to 1 is missing, yet
    // the run still counts as finished.
    ASSERT_EQ(timeline.changes.size(), 6u);
    EXPECT_EQ(timeline.changes.back().second, "7");
    EXPECT_EQ(timeline.finishes, 1);
    Run(anim, 4.5);
    EXPECT_EQ(timeline.finishes, 2);
    // The second run goes straight from 7 to 2, with no frame 1 in between.
    EXPECT_EQ(timeline.changes[6].second, "2");
}

TEST_F(CharacterAnimTest, AFrameListOfOneNameNeverAnimates) {
    // An atlas with a single name leaves nothing to switch to, even though the component asks for
    // up to 8 frames. The 10 s below would be long enough for two rests.
    WriteResource("Atlas/OneFrame", {{"sprites", {{{"name", "1"}, {"width", 10}, {"height", 10}}}}});
    UISpriteCharacterAnim& anim = Make(true, "OneFrame");
    Run(anim, 10.0);
    EXPECT_TRUE(timeline.changes.empty());
    EXPECT_EQ(timeline.finishes, 0);
}

}  // namespace
