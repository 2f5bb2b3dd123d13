// Sprite frame animation by name prefix: frame order, rate, passes, the finish action, stalls,
// and a subclass driving its own timeline over the base state.
#include "AnimTestResources.h"
#include "TestWorld.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Templates.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/anim/AnimComponents.h"
#include "engine/ui/anim/UISpriteAnimation.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using engine::GameObject;
using engine::UISprite;
using engine::UISpriteAnimation;
using testing_support::TestWorld;

namespace {

// Boom1 .. Boom10, each 10 x i wide, plus sprites that must not be picked up.
std::string AtlasJson() {
    std::string sprites;
    for (int i = 1; i <= 10; ++i) {
        sprites += R"({"name": "Boom)" + std::to_string(i) + R"(", "width": )" + std::to_string(10 * i) + R"(, "height": 8},)";
    }
    return R"({"sprites": [)" + sprites + R"({"name": "Solo1", "width": 5, "height": 5}, {"name": "Other", "width": 1, "height": 1}]})";
}

// Rests `rest` seconds between passes, using the base's own state to do it.
class RestingAnim : public UISpriteAnimation {
public:
    float rest = 0.5f;
    float timer = 0;
    int passes = 0;
    int index() const { return frameIndex; }
    std::size_t names() const { return spriteNames.size(); }

protected:
    void Start() override {
        UISpriteAnimation::Start();
        onFinished = [this] {
            ++passes;
            timer = 0;
        };
    }
    void Update() override {
        if (timer < rest) {
            timer += 0.125f;
            active = false;
            return;
        }
        active = true;
        UISpriteAnimation::Update();
    }
};

class AnimSpriteTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::RegisterAnimComponents();
        resources.Write("Atlas/AnimTest.json", AtlasJson());
        sprite.atlas = "AnimTest";
        sprite.spriteName = "Boom1";
    }
    template <typename T = UISpriteAnimation>
    T& MakeAnim(const std::string& prefix, int fps, bool loop) {
        auto& anim = smoke.AddComponent<T>();
        anim.namePrefix = prefix;
        anim.framesPerSecond = fps;
        anim.loop = loop;
        return anim;
    }
    // Sprite names after each of `frames` steps of `dt`.
    std::vector<std::string> Trace(int frames, double dt) {
        std::vector<std::string> names;
        for (int i = 0; i < frames; ++i) {
            world.Step(1, dt);
            names.push_back(sprite.spriteName);
        }
        return names;
    }

    TestWorld world;
    testing_support::AnimTestResources resources;
    GameObject& smoke = GameObject::Create("Smoke");
    UISprite& sprite = smoke.AddComponent<UISprite>();
};

using Names = std::vector<std::string>;

TEST_F(AnimSpriteTest, FramesFollowTheAtlasInNaturalOrderAtTheFrameRate) {
    auto& anim = MakeAnim("Boom", 8, true);
    world.Step(1, 0.0625);  // half a frame: nothing yet
    EXPECT_EQ(anim.frames(), 10);
    EXPECT_EQ(sprite.spriteName, "Boom1");
    EXPECT_EQ(Trace(10, 0.125), (Names{"Boom2", "Boom3", "Boom4", "Boom5", "Boom6", "Boom7", "Boom8", "Boom9", "Boom10", "Boom1"}));
    EXPECT_EQ(sprite.width, 10);  // snapped to each frame's natural size
    world.Step(1, 0.25);          // two frames in one step
    EXPECT_EQ(sprite.spriteName, "Boom3");
    EXPECT_EQ(sprite.width, 30);
}

TEST_F(AnimSpriteTest, APassEndsWithTheFinishActionAndLoopDecidesWhatFollows) {
    for (bool loop : {true, false}) {
        GameObject& obj = GameObject::Create(loop ? "Looping" : "Once");
        auto& s = obj.AddComponent<UISprite>();
        s.atlas = "AnimTest";
        auto& anim = obj.AddComponent<UISpriteAnimation>();
        anim.namePrefix = "Boom";
        anim.framesPerSecond = 8;
        anim.loop = loop;
        int finished = 0;
        anim.onFinished = [&] { ++finished; };
        world.Step(9, 0.125);
        EXPECT_EQ(s.spriteName, "Boom10");
        EXPECT_EQ(finished, 0);
        world.Step(1, 0.125);
        EXPECT_EQ(finished, 1);
        EXPECT_EQ(anim.isPlaying(), loop);
        EXPECT_EQ(s.spriteName, loop ? "Boom1" : "Boom10");  // a single pass stays on its last frame
        world.Step(10, 0.125);
        EXPECT_EQ(finished, loop ? 2 : 1);
        anim.onFinished = nullptr;  // `finished` goes out of scope
    }
}

TEST_F(AnimSpriteTest, FewerThanTwoFramesNeverAnimate) {
    for (const char* prefix : {"Solo", "Nothing"}) {
        auto& anim = MakeAnim(prefix, 8, true);
        int finished = 0;
        anim.onFinished = [&] { ++finished; };
        world.Step(20, 0.125);
        EXPECT_EQ(sprite.spriteName, "Boom1") << prefix;
        EXPECT_EQ(finished, 0) << prefix;
        GameObject::Destroy(anim);
        world.Step();
    }
}

TEST_F(AnimSpriteTest, ALongStallCostsAtMostOneSecondOfFrames) {
    MakeAnim("Boom", 4, true);
    world.Step(1, 0.125);
    world.Step(1, 30);  // a thirty-second stall: one second = four frames
    EXPECT_EQ(sprite.spriteName, "Boom5");
}

TEST_F(AnimSpriteTest, PauseHoldsAndResetShowsTheFirstFrame) {
    auto& anim = MakeAnim("Boom", 8, true);
    world.Step(3, 0.125);  // the first frame counts at once: it starts with its Update
    EXPECT_EQ(sprite.spriteName, "Boom4");
    anim.Pause();
    world.Step(3, 0.125);
    EXPECT_EQ(sprite.spriteName, "Boom4");
    anim.ResetToBeginning();
    EXPECT_EQ(sprite.spriteName, "Boom1");
    EXPECT_EQ(Trace(2, 0.125), (Names{"Boom2", "Boom3"}));
    anim.SetNamePrefix("Solo");
    EXPECT_EQ(anim.frames(), 1);
}

TEST_F(AnimSpriteTest, ASubclassRunsItsOwnTimelineOverTheBaseState) {
    auto& anim = MakeAnim<RestingAnim>("Boom", 8, true);
    anim.snap = false;
    // Rests 0.5 s (four frames), then a pass of ten frames, then rests again.
    Names seen = Trace(4, 0.125);
    EXPECT_EQ(seen, (Names(4, "Boom1")));
    seen = Trace(10, 0.125);
    EXPECT_EQ(seen.front(), "Boom2");
    EXPECT_EQ(seen.back(), "Boom1");
    EXPECT_EQ(anim.passes, 1);
    EXPECT_EQ(anim.index(), 0);
    EXPECT_EQ(anim.names(), 10u);
    EXPECT_EQ(Trace(4, 0.125), (Names(4, "Boom1")));
    EXPECT_EQ(sprite.width, 100);  // never snapped
}

TEST_F(AnimSpriteTest, TemplatesConfigureTheAnimation) {
    const auto tree = nlohmann::json::parse(R"({"name": "Trash", "children": [{"name": "Smoke",
        "components": [{"type": "UISprite", "atlas": "AnimTest", "spriteName": "Boom1"},
                       {"type": "UISpriteAnimation", "namePrefix": "Boom", "framesPerSecond": 10, "loop": false,
                        "pixelSnap": false}]}]})");
    GameObject* root = engine::Templates::InstantiateJson(tree, "SubItems/TrashTest");
    ASSERT_NE(root, nullptr);
    auto* anim = root->FindChild("Smoke")->GetComponent<UISpriteAnimation>();
    ASSERT_NE(anim, nullptr);
    EXPECT_EQ(anim->namePrefix, "Boom");
    EXPECT_EQ(anim->framesPerSecond, 10);
    EXPECT_FALSE(anim->loop);
    EXPECT_FALSE(anim->snap);
    world.Step(1, 0.125);
    EXPECT_EQ(anim->frames(), 10);
}

}  // namespace
