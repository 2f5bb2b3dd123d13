// Animation clips: track sampling at given times, playing by name on the game clock, the end
// callbacks, lengths, and clips loaded from templates and from clip files.
#include "AnimTestResources.h"
#include "TestWorld.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Templates.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/anim/AnimComponents.h"
#include "engine/ui/anim/Animation.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using engine::Animation;
using engine::AnimationClip;
using engine::GameObject;
using engine::Vector3;
using nlohmann::json;
using testing_support::TestWorld;

namespace {

// The box drops in, its lid opens, the plate fades in, smoke appears and changes frames.
const char* kOpenClip = R"({
  "name": "Open", "length": 1,
  "tracks": [
    { "path": "Box", "property": "position", "keys": [[0, [0, 100]], [0.5, [0, 0]]] },
    { "path": "Box/Lid", "property": "rotation", "keys": [[0, 0], [0.25, -90]] },
    { "path": "", "property": "alpha", "keys": [[0, 0], [1, 1]] },
    { "path": "Box", "property": "scale", "interpolation": "step", "keys": [[0, 1], [0.5, [2, 2]]] },
    { "path": "Smoke", "property": "active", "keys": [[0, false], [0.5, true]] },
    { "path": "Smoke", "property": "sprite", "keys": [[0, "Boom1"], [0.5, "Boom2"], [0.75, "Boom3"]] }
  ] })";

// Builds by hand the tree that the clip's paths describe: Plate is the root they start from, with
// Box and Smoke below it and Lid below Box. The tests either sample the clip directly or play it
// through an Animation on Plate.
class AnimClipTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Comes first so that templates in the tests can name the "Animation" component.
        engine::RegisterAnimComponents();
        plate.AddComponent<engine::UIPanel>();
        box.AddComponent<engine::UISprite>();
        smoke.AddComponent<engine::UISprite>();
        auto clip = AnimationClip::FromJson(json::parse(kOpenClip), "");
        // The parse result may be empty, so it is checked before it is dereferenced.
        ASSERT_TRUE(clip);
        open = *clip;
    }
    // The component has to sit on Plate, because track paths are resolved from its object:
    // "Box/Lid" is looked up below it and the empty path is Plate itself.
    Animation& MakeAnimation() {
        auto& anim = plate.AddComponent<Animation>();
        anim.AddClip(open);
        return anim;
    }
    float boxY() const { return box.transform().localPosition.y; }

    // Members are built in the order they are declared. The world has to exist before the objects
    // are created, and each parent before its children.
    TestWorld world;
    GameObject& plate = GameObject::Create("Plate");
    GameObject& box = GameObject::Create("Box", &plate);
    GameObject& lid = GameObject::Create("Lid", &box);
    GameObject& smoke = GameObject::Create("Smoke", &plate);
    AnimationClip open;
};

TEST_F(AnimClipTest, TracksSampleTheirPropertiesAtGivenTimes) {
    struct Row {
        float time;
        float boxY, lidAngle, alpha, boxScale;
        bool smokeShown;
        const char* smokeSprite;
    };
    // At 0.125 the box is a quarter of the way from 100 to 0 and stands at 75, and the lid is
    // halfway to -90, at -45. The scale track is a "step" track, so it stays at 1 until its key at
    // 0.5 and then jumps to 2. The times are multiples of 1/8, which a float holds exactly, so the
    // checks can compare for equality.
    const std::vector<Row> rows = {
        {0, 100, 0, 0, 1, false, "Boom1"},
        {0.125f, 75, -45, 0.125f, 1, false, "Boom1"},
        {0.25f, 50, -90, 0.25f, 1, false, "Boom1"},
        {0.5f, 0, -90, 0.5f, 2, true, "Boom2"},
        {0.75f, 0, -90, 0.75f, 2, true, "Boom3"},
        {1, 0, -90, 1, 2, true, "Boom3"},
        {3, 0, -90, 1, 2, true, "Boom3"},  // past the end: held at the end
    };
    for (const auto& r : rows) {
        // Sampling needs neither the clock nor an Animation; the clip writes straight into the
        // tree for the time it is given.
        open.Sample(plate, r.time);
        EXPECT_EQ(boxY(), r.boxY) << r.time;
        EXPECT_EQ(lid.transform().localEulerAngles.z, r.lidAngle) << r.time;
        EXPECT_EQ(plate.GetComponent<engine::UIPanel>()->alpha, r.alpha) << r.time;
        EXPECT_EQ(box.transform().localScale.x, r.boxScale) << r.time;
        EXPECT_EQ(smoke.activeSelf(), r.smokeShown) << r.time;
        EXPECT_EQ(smoke.GetComponent<engine::UISprite>()->spriteName, r.smokeSprite) << r.time;
    }
    EXPECT_EQ(box.GetComponent<engine::UISprite>()->alpha, 1);  // the root's alpha went to its panel
}

TEST_F(AnimClipTest, PlayRunsOnTheGameClockAndReportsTheEndOnce) {
    auto& anim = MakeAnimation();
    std::vector<std::string> ended;
    anim.AddOnEnd([&](const std::string& name) { ended.push_back(name); });
    // Moves the box away from the clip's first value, so the 100 seen right after Play can only
    // have come from the clip.
    box.transform().localPosition = {0, -50};
    ASSERT_TRUE(anim.Play("Open"));
    EXPECT_EQ(boxY(), 100);  // the first values show at once
    EXPECT_TRUE(anim.IsPlaying("Open"));
    world.Step(2, 0.125);
    EXPECT_EQ(boxY(), 50);
    EXPECT_EQ(anim.time(), 0.25f);
    // Seven steps of 0.125 make 0.875, just short of the length of 1. The eighth step reaches the
    // end and is the one that reports it.
    world.Step(5, 0.125);
    EXPECT_TRUE(anim.IsPlaying());
    EXPECT_TRUE(ended.empty());
    world.Step(1, 0.125);
    EXPECT_FALSE(anim.IsPlaying());
    EXPECT_EQ(ended, (std::vector<std::string>{"Open"}));
    EXPECT_EQ(plate.GetComponent<engine::UIPanel>()->alpha, 1);
    // Further steps after the end must not report it again.
    world.Step(4, 0.125);
    EXPECT_EQ(ended.size(), 1u);
}

TEST_F(AnimClipTest, ALoopingClipWrapsAndNeverEnds) {
    auto& anim = plate.AddComponent<Animation>();
    auto bob = AnimationClip::FromJson(json::parse(R"({"name": "Bob", "wrap": "Loop",
        "tracks": [{"path": "Box", "property": "position", "keys": [[0, [0, 0]], [0.5, [0, 40]]]}]})"), "");
    ASSERT_TRUE(bob);
    EXPECT_EQ(bob->length, 0.5f);  // no "length": the last key's time
    anim.AddClip(*bob);
    int ended = 0;
    anim.AddOnEnd([&](const std::string&) { ++ended; });
    anim.Play("Bob");
    std::vector<float> ys;
    for (int i = 0; i < 6; ++i) {
        world.Step(1, 0.125);
        ys.push_back(boxY());
    }
    // Each step adds 40 * 0.125 / 0.5 = 10. The fourth lands exactly on the length of 0.5 and
    // still shows the last key's 40, not the first key's 0; the fifth has wrapped round and shows
    // 10.
    EXPECT_EQ(ys, (std::vector<float>{10, 20, 30, 40, 10, 20}));
    EXPECT_TRUE(anim.IsPlaying("Bob"));
    EXPECT_EQ(ended, 0);
}

TEST_F(AnimClipTest, PlayingAgainRestartsAndStopHoldsWithoutEnding) {
    auto& anim = MakeAnimation();
    int ended = 0;
    anim.AddOnEnd([&](const std::string&) { ++ended; });
    anim.Play("Open");
    world.Step(3, 0.125);
    // After three steps the clip is at 0.375. Playing the same name again while it runs goes back
    // to 0 instead of carrying on, so the box returns to 100.
    anim.Play("Open");
    EXPECT_EQ(boxY(), 100);
    world.Step(1, 0.125);
    EXPECT_EQ(boxY(), 75);
    anim.Stop();
    // Ten steps make 1.25, more than the whole clip, so a clip that was still running would have
    // moved the box and reported its end.
    world.Step(10, 0.125);
    EXPECT_EQ(boxY(), 75);
    EXPECT_EQ(ended, 0);
}

TEST_F(AnimClipTest, AnEndCallbackMayPlayTheNextClip) {
    auto& anim = MakeAnimation();
    auto settle = AnimationClip::FromJson(json::parse(R"({"name": "Settle",
        "tracks": [{"path": "Box", "property": "position", "keys": [[0, [0, 0]], [0.25, [0, -20]]]}]})"), "");
    anim.AddClip(*settle);
    std::vector<std::string> ended;
    // The callback starts a clip on the same Animation that is just reporting an end. The new clip
    // has to survive the rest of that step, so ending a clip must not clear what the callback has
    // started.
    anim.AddOnEnd([&](const std::string& name) {
        ended.push_back(name);
        if (name == "Open") anim.Play("Settle");
    });
    anim.Play("Open");
    world.Step(8, 0.125);
    EXPECT_TRUE(anim.IsPlaying("Settle"));
    // Two steps cover the 0.25 of "Settle", whose end goes through the same callback. The name
    // check there keeps it from being played again.
    world.Step(2, 0.125);
    EXPECT_EQ(boxY(), -20);
    EXPECT_EQ(ended, (std::vector<std::string>{"Open", "Settle"}));
}

TEST_F(AnimClipTest, LengthsAreKnownByNameAndUnknownClipsAreReported) {
    auto& anim = MakeAnimation();
    EXPECT_EQ(anim.GetClipLength("Open"), 1);
    // Asking for the length of an unknown clip gives 0, while playing one returns false and logs
    // the missing name.
    EXPECT_EQ(anim.GetClipLength("TrashAnimation"), 0);
    EXPECT_FALSE(anim.Play("TrashAnimation"));
    EXPECT_TRUE(world.log().Contains("has no clip 'TrashAnimation'"));
    EXPECT_FALSE(anim.IsPlaying());
}

TEST_F(AnimClipTest, TemplatesTakeClipsInlineAndFromClipFiles) {
    testing_support::AnimTestResources resources;
    resources.Write("AinmationPrefab/Test/Pop.json",
                    R"({"length": 0.5, "tracks": [{"path": "Icon", "property": "scale", "keys": [[0, 0], [0.5, 1]]}]})");
    // The list mixes both forms: the text of the open clip is pasted in as an object, and the
    // second entry is a string that names a clip file without its extension.
    const json tree = json::parse(std::string(R"({"name": "Pop", "components": [{"type": "Animation", "clip": "Pop",
        "playAutomatically": true, "clips": [)") + kOpenClip + R"(, "AinmationPrefab/Test/Pop"]}],
        "children": [{"name": "Icon"}]})");
    GameObject* root = engine::Templates::InstantiateJson(tree, "Windows/PopTest");
    ASSERT_NE(root, nullptr);
    auto* anim = root->GetComponent<Animation>();
    ASSERT_NE(anim, nullptr);
    EXPECT_EQ(anim->clips().size(), 2u);
    EXPECT_EQ(anim->GetClipLength("Pop"), 0.5f);  // a file's clip is named after the file
    EXPECT_EQ(anim->GetClipLength("Open"), 1);
    world.Step(1, 0.125);  // starts playing "Pop" by itself
    EXPECT_TRUE(anim->IsPlaying("Pop"));
    // The first step only started the clip, so these two bring it to 0.25. That is half of its 0.5
    // length, hence a scale of 0.5; had the first step counted as well, it would be 0.75.
    world.Step(2, 0.125);
    EXPECT_EQ(root->FindChild("Icon")->transform().localScale.x, 0.5f);
    EXPECT_EQ(world.log().ErrorCount(), 0u);
}

TEST_F(AnimClipTest, MalformedClipsGiveAnErrorNamingTheTemplate) {
    testing_support::AnimTestResources resources;
    resources.Write("AinmationPrefab/Test/Broken.json", "{ not json");
    struct Case {
        const char* clip;
        const char* says;
    };
    // Each clip text is pasted unchanged into the "clips" array. The last two therefore carry
    // their own quotes, which makes them file names instead of inline objects.
    const std::vector<Case> cases = {
        {R"({"name": "A", "tracks": [{"path": "", "property": "colour", "keys": [[0, 1]]}]})", "unknown track property 'colour'"},
        {R"({"name": "B", "tracks": [{"path": "X", "property": "position", "keys": [[0, 5]]}]})", "is not [time, value]"},
        {R"({"name": "C", "wrap": "Bounce", "tracks": []})", "unknown wrap 'Bounce'"},
        {R"({"name": "D", "tracks": [{"path": "X", "property": "alpha"}]})", "has no keys"},
        {R"("AinmationPrefab/Test/Missing")", "could not be loaded"},
        {R"("AinmationPrefab/Test/Broken")", "not valid JSON"},
    };
    for (const auto& c : cases) {
        world.log().Clear();
        const json tree = json::parse(std::string(R"({"name": "W", "components": [{"type": "Animation", "clips": [)") + c.clip + "]}]}");
        GameObject* root = engine::Templates::InstantiateJson(tree, "Windows/BrokenClip");
        // A bad clip costs less than a bad component type: the error is logged, but the tree and
        // its Animation are still built.
        ASSERT_NE(root, nullptr) << c.says;
        EXPECT_TRUE(root->GetComponent<Animation>()) << c.says;
        EXPECT_TRUE(world.log().Contains(c.says)) << c.says;
        EXPECT_GE(world.log().ErrorCount(), 1u) << c.says;
        // Either name is accepted, because a clip file that is not valid JSON may be reported
        // under its own path instead of the template's.
        EXPECT_TRUE(world.log().Contains("Windows/BrokenClip") || world.log().Contains("AinmationPrefab/Test/Broken")) << c.says;
    }
}

}  // namespace
