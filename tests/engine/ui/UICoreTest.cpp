// The interface core: templates, draw order, hit testing, pointer routing, overlaps, labels.
#include "TestWorld.h"

#include "engine/core/GameObject.h"
#include "engine/ui/AtlasData.h"
#include "engine/ui/BoxCollider.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/Templates.h"
#include "engine/ui/UIEventSystem.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UISprite.h"

#include <gtest/gtest.h>

#include <algorithm>

using engine::GameObject;
using engine::Templates;
using engine::UIEventSystem;
using engine::Vector3;
using nlohmann::json;
using testing_support::TestWorld;

namespace {

// Records what it saw when it woke: its settings and the tree around it.
struct Probe : engine::Component {
    int value = 0;
    // Starts at a value the template does not give, so an Awake that never ran cannot pass for one
    // that saw the setting.
    int valueAtAwake = -1;
    bool sawSibling = false;
    std::vector<std::string> events;
    // The parent is checked first because a root object has none. "Sibling" comes after the
    // probe's own node in the template, so finding it here means that later nodes were already
    // built when this one woke.
    void Awake() override {
        valueAtAwake = value;
        sawSibling = gameObject().parent() && gameObject().parent()->FindChild("Sibling") != nullptr;
    }
};

// Writes every callback into one list as text, so a test can compare the order of calls as well as
// their number. A drop also records the name of the object that was dragged.
struct Tapper : engine::Component, engine::IPointerHandler {
    std::vector<std::string> events;
    void OnPress(bool down) override { events.push_back(down ? "press" : "release"); }
    void OnClick() override { events.push_back("click"); }
    void OnDragStart() override { events.push_back("dragstart"); }
    void OnDragEnd() override { events.push_back("dragend"); }
    void OnDrop(GameObject& dragged) override { events.push_back("drop:" + dragged.name); }
};

// Counts calls instead of setting a flag, so that an enter repeated on each step would show.
struct OverlapWatcher : engine::Component {
    int enters = 0, exits = 0;
    void OnTriggerEnter(engine::Component&) override { ++enters; }
    void OnTriggerExit(engine::Component&) override { ++exits; }
};

class UICoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        // This loader is handed the raw JSON of the component and fills the value before the probe
        // wakes, which the first test checks.
        Templates::Register<Probe>("Probe", [](Probe& p, const json& props, engine::TemplateContext&) {
            engine::tmpl::Read(props, "value", p.value);
        });
        Templates::Register<Tapper>("Tapper", nullptr);
    }
    TestWorld world;
};

// A square button of `size` with a collider and a sprite at `depth`, under `panel`.
GameObject& MakeButton(const std::string& name, GameObject& panel, Vector3 at, int depth, int size = 200) {
    auto& object = GameObject::Create(name, &panel);
    object.transform().localPosition = at;
    auto& sprite = object.AddComponent<engine::UISprite>();
    sprite.spriteName = "Btn";
    sprite.depth = depth;
    sprite.width = sprite.height = size;
    auto& collider = object.AddComponent<engine::BoxCollider>();
    // The collider takes its size from the sprite, so width and height have to be set before this
    // call.
    collider.FitToWidget();
    object.AddComponent<Tapper>();
    return object;
}

TEST_F(UICoreTest, TemplateComponentsAreConfiguredAndTheTreeExistsBeforeAnyWakes) {
    const json tree = {
        {"name", "Window"},
        {"children",
         {{{"name", "Holder"}, {"components", {{{"type", "Probe"}, {"value", 7}}}}},
          {{"name", "Sibling"}, {"position", {10, 20}}, {"scale", {2, 2}}, {"active", false}}}}};
    GameObject* root = Templates::InstantiateJson(tree, "Test/Window");
    ASSERT_NE(root, nullptr);
    auto* probe = root->FindInChildren("Holder")->GetComponent<Probe>();
    ASSERT_NE(probe, nullptr);
    // The loader must have run before Awake: had the component woken on being added, it would have
    // recorded 0, the default.
    EXPECT_EQ(probe->valueAtAwake, 7);
    EXPECT_TRUE(probe->sawSibling);
    GameObject* sibling = root->FindChild("Sibling");
    // Two numbers are enough for a vector, but the missing third differs: a position gets z 0,
    // while a scale gets z 1.
    EXPECT_EQ(sibling->transform().localPosition, (Vector3{10, 20, 0}));
    EXPECT_EQ(sibling->transform().localScale, (Vector3{2, 2, 1}));
    EXPECT_FALSE(sibling->activeSelf());
}

TEST_F(UICoreTest, BrokenTemplatesGiveOneLineNamingTheFileAndBuildNothing) {
    struct Case {
        json tree;
        std::string problem;
    };
    // In the last case the fault lies one level down, and the message names the child 'C' instead
    // of the root.
    const Case cases[] = {
        {json::array(), "the root is not an object"},
        {{{"name", "W"}, {"components", {{{"type", "NoSuchThing"}}}}}, "unknown component type 'NoSuchThing' on 'W'"},
        {{{"name", "W"}, {"components", {{{"depth", 3}}}}}, "a component of 'W' has no \"type\""},
        {{{"name", "W"}, {"children", {{{"name", "C"}, {"children", 5}}}}}, "\"children\" of 'C' is not an array"},
    };
    for (const auto& c : cases) {
        world.log().Clear();
        EXPECT_EQ(Templates::InstantiateJson(c.tree, "Windows/Broken"), nullptr) << c.problem;
        // Exactly one error: a fault found deep in the tree must not be reported again by each
        // level above it.
        EXPECT_EQ(world.log().ErrorCount(), 1u) << c.problem;
        EXPECT_TRUE(world.log().Contains("template 'Windows/Broken': " + c.problem)) << c.problem;
    }
    // The world runs a step before the search for remains of any of the broken trees, all of which
    // were named "W".
    world.Step();
    EXPECT_EQ(GameObject::Find("W"), nullptr);
    world.log().Clear();
    // This goes through the file loader, unlike the cases above, which hand over their JSON
    // directly.
    EXPECT_EQ(Templates::Instantiate("Windows/DoesNotExist"), nullptr);
    EXPECT_TRUE(world.log().Contains("template 'Windows/DoesNotExist': file not found"));
}

TEST_F(UICoreTest, ASpriteFindsItsAtlasEntryAgainAfterItsNameOrTheAtlasesChange) {
    auto& sprite = GameObject::Create("S").AddComponent<engine::UISprite>();
    sprite.spriteName = "Panel";
    // The pointer leads into the atlas cache, so it may be compared only until ClearCache below.
    // After that the test asks the atlas for a fresh entry to compare with.
    const engine::SpriteData* panel = sprite.sprite();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->name, "Panel");
    EXPECT_EQ(sprite.sprite(), panel);  // remembered
    sprite.spriteName = "White";
    ASSERT_NE(sprite.sprite(), nullptr);
    EXPECT_EQ(sprite.sprite()->name, "White");
    sprite.spriteName = "NoSuchSprite";
    // An unknown name must give null, not the entry remembered for the previous name.
    EXPECT_EQ(sprite.sprite(), nullptr);
    sprite.spriteName = "Panel";
    engine::AtlasData::ClearCache();  // the entry it found is gone: it looks again
    ASSERT_NE(sprite.sprite(), nullptr);
    EXPECT_EQ(sprite.sprite(), engine::AtlasData::Find("Game")->GetSprite("Panel"));
}

TEST_F(UICoreTest, DrawOrderFollowsSortingOrderThenPanelDepthThenWidgetDepth) {
    // The numbers are set against each other so that each rule is tested. Back has the larger
    // panel depth (5 against 1), but Front has the higher sorting order and comes later. "B-high"
    // has widget depth 9 and still comes before "F-low" with 0, because widget depth counts only
    // within a panel.
    auto& back = GameObject::Create("Back");
    back.AddComponent<engine::UIPanel>().depth = 5;
    auto& front = GameObject::Create("Front");
    auto& frontPanel = front.AddComponent<engine::UIPanel>();
    frontPanel.depth = 1;
    frontPanel.sortingOrder = 2;
    auto add = [](GameObject& parent, const char* name, int depth) {
        auto& s = GameObject::Create(name, &parent).AddComponent<engine::UISprite>();
        s.spriteName = name;
        s.depth = depth;
    };
    // Widgets are added out of order on purpose, so the expected list cannot come from the order
    // of creation.
    add(front, "F-low", 0);
    add(back, "B-high", 9);
    add(back, "B-low", 1);
    add(front, "F-high", 3);
    // An inactive object must not reach the draw list at all, which is why "Hidden" is missing
    // from the expected order.
    auto& hidden = GameObject::Create("Hidden", &back);
    hidden.AddComponent<engine::UISprite>().spriteName = "H";
    hidden.SetActive(false);
    engine::DrawList list;
    list.Build();
    std::vector<std::string> order;
    for (const auto& item : list.items()) order.push_back(item.widget->gameObject().name);
    EXPECT_EQ(order, (std::vector<std::string>{"B-low", "B-high", "F-low", "F-high"}));
}

TEST_F(UICoreTest, PanelAlphaMultipliesIntoItsWidgets) {
    auto& panelObject = GameObject::Create("Panel");
    panelObject.AddComponent<engine::UIPanel>().alpha = 0.5f;
    auto& sprite = GameObject::Create("S", &panelObject).AddComponent<engine::UISprite>();
    sprite.spriteName = "x";
    sprite.alpha = 0.5f;
    engine::DrawList list;
    list.Build();
    ASSERT_EQ(list.size(), 1u);
    // Panel alpha 0.5 times sprite alpha 0.5 gives 0.25. The size check above it guards the access
    // to the first item.
    EXPECT_FLOAT_EQ(list.items()[0].tint.a, 0.25f);
}

TEST_F(UICoreTest, TapGoesToTheTopmostColliderAndDragsGoToThePressedObject) {
    auto& panel = GameObject::Create("Panel");
    panel.AddComponent<engine::UIPanel>();
    // The buttons are 200 wide and overlap. At x = 40 both Under (centred at 0) and Over (centred
    // at 50) are hit, and Over wins with depth 2. At x = -80 only Under is reached, since Over
    // begins at -50.
    auto& under = MakeButton("Under", panel, {0, 0}, 1);
    auto& over = MakeButton("Over", panel, {50, 0}, 2);
    auto& far = MakeButton("Far", panel, {600, 0}, 1);
    EXPECT_EQ(UIEventSystem::Raycast({40, 0}), &over);
    EXPECT_EQ(UIEventSystem::Raycast({-80, 0}), &under);
    EXPECT_EQ(UIEventSystem::Raycast({2000, 0}), nullptr);

    // The pointer moves by 2 on each axis between press and release, so no drag starts and the
    // release is followed by a click.
    UIEventSystem::PointerDown({40, 0});
    UIEventSystem::PointerMove({42, 2});  // inside the threshold: still a tap
    UIEventSystem::PointerUp({42, 2});
    EXPECT_EQ(over.GetComponent<Tapper>()->events, (std::vector<std::string>{"press", "release", "click"}));
    EXPECT_TRUE(under.GetComponent<Tapper>()->events.empty());

    // The log is emptied so that the second gesture can be compared by itself.
    over.GetComponent<Tapper>()->events.clear();
    UIEventSystem::PointerDown({40, 0});
    // A move of 260 passes the threshold and turns the press into a drag. From then on there is no
    // click: Over gets the end of the drag before its release, and the object under the pointer
    // gets the drop.
    UIEventSystem::PointerMove({300, 0});
    EXPECT_TRUE(UIEventSystem::isDragging());
    UIEventSystem::PointerMove({600, 0});
    // While Over is being dragged, the hovered object is still the one under the pointer, here the
    // future drop target.
    EXPECT_EQ(UIEventSystem::hoveredObject(), &far);
    UIEventSystem::PointerUp({600, 0});
    EXPECT_EQ(over.GetComponent<Tapper>()->events, (std::vector<std::string>{"press", "dragstart", "dragend", "release"}));
    EXPECT_EQ(far.GetComponent<Tapper>()->events, (std::vector<std::string>{"drop:Over"}));
}

TEST_F(UICoreTest, HigherSortingOrderWinsOverWidgetDepthAndInactiveCollidersAreIgnored) {
    auto& low = GameObject::Create("LowPanel");
    low.AddComponent<engine::UIPanel>().sortingOrder = 0;
    auto& high = GameObject::Create("HighPanel");
    high.AddComponent<engine::UIPanel>().sortingOrder = 1;
    // "Deep" has widget depth 100 against 0 for "Top", so only the panels' sorting order can put
    // "Top" first. Once "Top" is inactive, the same point falls through to "Deep".
    MakeButton("Deep", low, {0, 0}, 100);
    auto& top = MakeButton("Top", high, {0, 0}, 0);
    EXPECT_EQ(UIEventSystem::Raycast({0, 0}), &top);
    top.SetActive(false);
    EXPECT_EQ(UIEventSystem::Raycast({0, 0})->name, "Deep");
}

TEST_F(UICoreTest, TriggersReportEnterOnceAndExitWhenApart) {
    // Must come before the steps: the overlap reports checked below arrive while the world runs.
    engine::UIEventSystem::Install();
    auto& a = GameObject::Create("A");
    // Only A is a trigger. One trigger in the pair is enough for the watcher beside it to hear of
    // the other collider.
    a.AddComponent<engine::BoxCollider>().isTrigger = true;
    auto& watcher = a.AddComponent<OverlapWatcher>();
    auto& b = GameObject::Create("B");
    b.AddComponent<engine::BoxCollider>();
    b.transform().localPosition = {50, 0};
    // The colliders overlap through all three steps, yet just one enter is expected; staying in
    // contact does not report again.
    world.Step(3);
    EXPECT_EQ(watcher.enters, 1);
    b.transform().localPosition = {500, 0};
    world.Step(2);
    EXPECT_EQ(watcher.exits, 1);
}

TEST(UILabelTest, MarkupSplitsIntoColouredRuns) {
    // "[-]" ends a colour, so " left" is uncoloured again. "[oops]" is not a hex colour and stays
    // in the text as written, which leaves three runs.
    auto runs = engine::UILabel::ParseMarkup("[D5D5D5]Remaining Times :[-][74FD2E] 3[-] left [oops]", true);
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_EQ(runs[0].text, "Remaining Times :");
    EXPECT_TRUE(runs[0].colored);
    EXPECT_EQ(runs[0].color, *engine::Color::FromHex("D5D5D5"));
    EXPECT_EQ(runs[1].text, " 3");
    EXPECT_EQ(runs[2].text, " left [oops]");
    EXPECT_FALSE(runs[2].colored);
    // With the second argument false the markup is not read, and the tags remain as plain text.
    EXPECT_EQ(engine::UILabel::ParseMarkup("[FF0000]x[-]", false)[0].text, "[FF0000]x[-]");
}

TEST(UILabelTest, LongTextWrapsAtWordsAndShrinksToFit) {
    // These tests use no fixture, so each makes its own world before it creates an object.
    TestWorld world;
    auto& label = GameObject::Create("L").AddComponent<engine::UILabel>();
    label.width = 300;
    label.height = 1000;
    label.fontSize = 40;
    label.overflow = engine::LabelOverflow::ResizeHeight;
    label.text = "Merge two equal dishes to cook the next one";
    const auto& lines = label.Lines();
    EXPECT_GT(lines.size(), 1u);
    // The half unit above the label's width of 300 leaves room for rounding in the measured text.
    for (const auto& line : lines) EXPECT_LE(line.width, 300.5f);
    // The label has already been laid out once. Changing its fields must lead to a new layout when
    // the size is next asked for, without any call to refresh it.
    label.overflow = engine::LabelOverflow::ShrinkContent;
    label.height = 50;  // one line only: the text must shrink
    EXPECT_LT(label.finalFontSize(), 40);
}

// The player's text size multiplies every label's font size; a label laid out before lays out
// again, wrapping into more lines where its width no longer holds the larger text.
TEST(UILabelTest, TheTextSizeGrowsEveryLabelAndLaysItOutAgain) {
    TestWorld world;
    auto& label = GameObject::Create("L").AddComponent<engine::UILabel>();
    label.width = 400;
    label.height = 1000;
    label.fontSize = 40;
    label.text = "Merge two equal dishes to cook";
    // Taken before the scale changes, as the baseline for both the growth and the way back.
    const std::size_t before = label.Lines().size();
    EXPECT_EQ(label.finalFontSize(), 40);
    // The scale is static and applies to all labels, so it outlives this test's world. Setting it
    // to 0 at the end, which gives 1 again, also leaves the other tests with the designed size.
    engine::UILabel::SetTextScale(1.5f);
    // 40 times 1.5 is 60. The scaled size is the one before any shrinking, the final size the one
    // after it; they agree here because the box is 1000 high.
    EXPECT_EQ(label.scaledFontSize(), 60);
    EXPECT_EQ(label.finalFontSize(), 60) << "room enough: no shrinking";
    EXPECT_GT(label.Lines().size(), before);
    for (const auto& line : label.Lines()) EXPECT_LE(line.width, 400.5f);
    engine::UILabel::SetTextScale(0);  // not a size: back to the designed one
    EXPECT_FLOAT_EQ(engine::UILabel::textScale(), 1.0f);
    EXPECT_EQ(label.Lines().size(), before);
}

// A balanced label wraps into as many lines as a plain one, but evens them out: at every width
// where the plain wrap leaves the last word alone, the balanced one carries more words down.
TEST(UILabelTest, ABalancedLabelLeavesNoWordAloneOnItsLastLine) {
    TestWorld world;
    auto& plain = GameObject::Create("Plain").AddComponent<engine::UILabel>();
    auto& even = GameObject::Create("Even").AddComponent<engine::UILabel>();
    int widowsSeen = 0;
    for (engine::UILabel* label : {&plain, &even}) {
        label->height = 1000;
        label->fontSize = 42;
        label->overflow = engine::LabelOverflow::ShrinkContent;
        label->text = "M turns music and sound off and on";
    }
    even.balanced = true;
    // Joins the coloured runs of a line and counts its spaces plus one: "on and" has one space and
    // gives 2. A result of 1 means a word standing alone.
    auto words = [](const engine::TextLine& line) {
        std::string text;
        for (const auto& run : line.runs) text += run.text;
        return std::count(text.begin(), text.end(), ' ') + 1;
    };
    for (int width = 200; width <= 900; width += 10) {
        plain.width = even.width = width;
        const auto& a = plain.Lines();
        const auto& b = even.Lines();
        // Balancing may move words between lines but must not add a line, so both labels have to
        // agree at every width tried.
        ASSERT_EQ(a.size(), b.size()) << width;
        if (a.size() != 2) continue;  // a bubble of two lines, as the hint has
        if (words(a.back()) == 1) ++widowsSeen;
        EXPECT_GT(words(b.back()), 1) << "at width " << width;
        float widest = 0;
        for (const auto& line : b) widest = std::max(widest, line.width);
        // Carrying words down must not push any line past the label's width; the half unit allows
        // for rounding.
        EXPECT_LE(widest, static_cast<float>(width) + 0.5f);
    }
    // Guards against an empty success. If the plain label never left a word alone, the checks in
    // the loop would say nothing about balancing.
    EXPECT_GT(widowsSeen, 0) << "no width showed the fault";
    // Templates name it.
    GameObject* root = Templates::InstantiateJson(
        {{"name", "Hint"}, {"components", {{{"type", "UILabel"}, {"text", "x"}, {"balanced", true}}}}}, "Test/Hint");
    ASSERT_NE(root, nullptr);
    EXPECT_TRUE(root->GetComponent<engine::UILabel>()->balanced);
}

}  // namespace

namespace {

// A longer translation in a button-sized label: the shrink mode named by the template keeps it
// on one line inside the box at a smaller size; the clamp mode keeps the size and lets it spill.
TEST_F(UICoreTest, TheTemplateNamesTheOverflowModeAndShrinkKeepsALongTextInItsBox) {
    // With a null mode the "overflow" member is left out of the JSON, so the label shows its
    // default. Each call builds a new tree in the fixture's world, and the returned label belongs
    // to that tree.
    auto build = [](const char* overflow) {
        json label = {{"type", "UILabel"}, {"text", "Regarder et récupérer"}, {"fontSize", 44}, {"width", 380}, {"height", 64}};
        if (overflow) label["overflow"] = overflow;
        GameObject* root = Templates::InstantiateJson({{"name", "Button"}, {"components", {label}}}, "Test/Button");
        return root ? root->GetComponent<engine::UILabel>() : nullptr;
    };
    // The cast is needed because a bare nullptr has a type of its own, and the list could not
    // settle on one element type. The null entry expects the same result as "ShrinkContent", which
    // makes shrinking the default.
    for (const char* mode : {"ShrinkContent", static_cast<const char*>(nullptr)}) {
        engine::UILabel* shrink = build(mode);
        ASSERT_NE(shrink, nullptr);
        EXPECT_EQ(shrink->overflow, engine::LabelOverflow::ShrinkContent);
        ASSERT_EQ(shrink->Lines().size(), 1u) << "one line fits the box at a size that still reads well";
        EXPECT_LT(shrink->finalFontSize(), 44);
        // A lower bound as well as an upper one: shrinking to a tiny size would also fit the box,
        // but would not be readable.
        EXPECT_GE(shrink->finalFontSize(), 28);
        EXPECT_LE(shrink->Lines()[0].width, 380.5f);
    }
    engine::UILabel* clamp = build("ClampContent");
    ASSERT_NE(clamp, nullptr);
    // The same text in the same box keeps its full 44 in this mode, where the shrink mode had to
    // go below it.
    EXPECT_EQ(clamp->finalFontSize(), 44);
}

}  // namespace
