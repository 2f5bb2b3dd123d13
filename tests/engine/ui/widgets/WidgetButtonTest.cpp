// Buttons and tap listeners driven through the pointer: which of several overlapping widgets
// takes a tap, when a press becomes a drag, and how a button shows its state.
#include "Input.h"
#include "TestWorld.h"

#include "engine/core/GameObject.h"
#include "engine/ui/BoxCollider.h"
#include "engine/ui/UIEventSystem.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/widgets/UIButton.h"
#include "engine/ui/widgets/UIEventListener.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using engine::GameObject;
using engine::UIButton;
using engine::UIEventListener;
using engine::UIEventSystem;
using engine::Vector3;
using testing_support::TestWorld;

namespace {

// Feeds pointer and key events to small scenes of panels and buttons and checks who reacts.
// MakePanel and MakeButton build the scene, each button appends its name to a list when clicked,
// and a world step comes before the first event. Comparing that list whole shows both that the
// right button was hit and that no other one was. The later tests add listeners for the raw press
// and drag events, read a button's look after each change of state, and move the focus by
// keyboard.
constexpr double kButtonFrame = 1.0 / 64;

// Makes a root object, so panels built here are siblings in no hierarchy and compete for a tap
// only through their sorting order and depth.
GameObject& MakePanel(const std::string& name, int depth, int sortingOrder = 0) {
    auto& object = GameObject::Create(name);
    auto& panel = object.AddComponent<engine::UIPanel>();
    panel.depth = depth;
    panel.sortingOrder = sortingOrder;
    return object;
}

// A 200 x 200 sprite with a collider and a button that records its clicks in `log`.
UIButton& MakeButton(const std::string& name, GameObject& parent, Vector3 at, int depth, std::vector<std::string>& log) {
    auto& object = GameObject::Create(name, &parent);
    object.transform().localPosition = at;
    auto& sprite = object.AddComponent<engine::UISprite>();
    sprite.spriteName = "Btn";
    sprite.depth = depth;
    sprite.width = sprite.height = 200;
    object.AddComponent<engine::BoxCollider>().FitToWidget();
    auto& button = object.AddComponent<UIButton>();
    // The name is copied but the log is held by reference, so the log has to outlive any click on
    // this button.
    button.onClick.push_back([&log, name] { log.push_back(name); });
    return button;
}

using testing_support::TapAt;

class WidgetButtonTest : public ::testing::Test {
protected:
    TestWorld world;
    std::vector<std::string> clicks;
};

TEST_F(WidgetButtonTest, TapClicksOnlyTheTopmostOfOverlappingButtons) {
    struct Case {
        const char* what;
        int backDepth, backOrder, frontDepth, frontOrder, backWidget, frontWidget;
        const char* expected;
    };
    // Each row varies one rule while the others tie or point the other way. In the second, order 1
    // wins although its panel depth is 1 against 9. In the third the panels tie, so widget depth 9
    // beats 1 and the button called "Back" wins.
    const Case cases[] = {
        {"higher panel depth", 1, 0, 2, 0, 5, 5, "Front"},
        {"higher sorting order beats depth", 9, 0, 1, 1, 5, 5, "Front"},
        {"same panel depth, higher widget depth", 3, 0, 3, 0, 9, 1, "Back"},
    };
    for (const auto& c : cases) {
        // Each row needs a fresh scene; panels left from the row before would compete for the same
        // taps, and their buttons refer to a log that is gone.
        TestWorld::ResetProcess();
        std::vector<std::string> log;
        // The expected winner is made first, so being made later never decides a row: only the
        // depths and orders under test do.
        const bool frontFirst = std::string(c.expected) == "Front";
        auto makeBack = [&] { MakeButton("Back", MakePanel("BackPanel", c.backDepth, c.backOrder), {0, 0}, c.backWidget, log); };
        auto makeFront = [&] {
            MakeButton("Front", MakePanel("FrontPanel", c.frontDepth, c.frontOrder), {50, 50}, c.frontWidget, log);
        };
        if (frontFirst) {
            makeFront();
            makeBack();
        } else {
            makeBack();
            makeFront();
        }
        world.Step(1, kButtonFrame);
        // The back button spans -100..100 on both axes and the front one -50..150, so this point
        // lies on both.
        TapAt({60, 60});
        EXPECT_EQ(log, std::vector<std::string>{c.expected}) << c.what;
        log.clear();
        TapAt({-90, -90});  // only the back button is here
        EXPECT_EQ(log, std::vector<std::string>{"Back"}) << c.what;
    }
}

TEST_F(WidgetButtonTest, InactiveTriggerAndClippedCollidersLetTheTapThrough) {
    auto& panel = MakePanel("Window", 1);
    MakeButton("Below", panel, {0, 0}, 1, clicks);
    auto& hidden = MakeButton("Hidden", panel, {0, 0}, 5, clicks);
    hidden.gameObject().SetActive(false);
    auto& trigger = MakeButton("Trigger", panel, {0, 0}, 6, clicks);
    // Both this button and the hidden one lie above "Below" by widget depth, so each would take
    // the tap if it were not skipped.
    trigger.gameObject().GetComponent<engine::BoxCollider>()->isTrigger = true;
    // A row of a clipped list that has scrolled out of the list's window, right over the button.
    auto& list = GameObject::Create("List", &panel);
    auto& listPanel = list.AddComponent<engine::UIPanel>();
    listPanel.depth = 9;
    listPanel.clipWidth = listPanel.clipHeight = 100;
    // The clip window is 100 tall around y 500, so it covers 450..550, while the row spans
    // -100..100 and lies wholly outside. The list's panel depth of 9 would otherwise put the row
    // on top.
    listPanel.clipOffsetY = 500;
    MakeButton("ScrolledOut", list, {0, 0}, 7, clicks);
    world.Step(1, kButtonFrame);

    TapAt({0, 0});
    EXPECT_EQ(clicks, std::vector<std::string>{"Below"});
    clicks.clear();
    listPanel.clipOffsetY = 0;  // the row scrolls back into view
    // No world step is needed in between: the changed clip window already counts for this tap.
    TapAt({0, 0});
    EXPECT_EQ(clicks, std::vector<std::string>{"ScrolledOut"});
}

TEST_F(WidgetButtonTest, MovingPastTheDragThresholdTurnsATapIntoADrag) {
    auto& panel = MakePanel("Window", 1);
    MakeButton("Button", panel, {0, 0}, 1, clicks);
    auto& target = MakeButton("Target", panel, {300, 0}, 1, clicks);
    std::vector<std::string> events;
    Vector3 dragged;
    // The first child is "Button", because it was made before "Target".
    auto& listener = UIEventListener::Get(*panel.children()[0]);
    EXPECT_EQ(&UIEventListener::Get(listener.gameObject()), &listener);  // Get returns the one already there
    listener.onPress = [&](GameObject&, bool down) { events.push_back(down ? "press" : "release"); };
    listener.onDragStart = [&](GameObject&) { events.push_back("dragstart"); };
    // Adds up the deltas, so that the total can be compared with the pointer's whole path.
    listener.onDrag = [&](GameObject&, const Vector3& d) { dragged = dragged + d; };
    listener.onDragEnd = [&](GameObject&) { events.push_back("dragend"); };
    listener.onClick = [&](GameObject& self) { events.push_back("click:" + self.name); };
    // The drop is heard by the object under the pointer, not by the dragged one, which arrives as
    // the second argument.
    UIEventListener::Get(target.gameObject()).onDrop = [&](GameObject& self, GameObject& what) {
        events.push_back("drop:" + what.name + "->" + self.name);
    };
    world.Step(1, kButtonFrame);

    // Exactly at the threshold it is still a tap.
    UIEventSystem::PointerDown({0, 0});
    // The distance has to exceed the threshold to start a drag; equalling it still ends in a
    // click, heard by both the listener and the button's own callback.
    UIEventSystem::PointerMove({UIEventSystem::kDragThreshold, 0});
    UIEventSystem::PointerUp({UIEventSystem::kDragThreshold, 0});
    EXPECT_EQ(events, (std::vector<std::string>{"press", "release", "click:Button"}));
    EXPECT_EQ(clicks, std::vector<std::string>{"Button"});

    events.clear();
    clicks.clear();
    UIEventSystem::PointerDown({0, 0});
    UIEventSystem::PointerMove({20, 0});
    world.Step(1, kButtonFrame);
    // Target is centred at x 300 and spans 200..400, so the release at 290 lands on it.
    UIEventSystem::PointerMove({290, 10});
    UIEventSystem::PointerUp({290, 10});
    // The order matters to handlers: the drag ends first, then the target hears the drop, and the
    // release comes last. No click follows a drag.
    EXPECT_EQ(events, (std::vector<std::string>{"press", "dragstart", "dragend", "drop:Button->Target", "release"}));
    EXPECT_EQ(dragged, (Vector3{290, 10}));  // the whole way, the first move included
    EXPECT_TRUE(clicks.empty());
}

TEST_F(WidgetButtonTest, ButtonShowsItsStateOnTheTargetWidget) {
    auto& panel = MakePanel("Window", 1);
    auto& button = MakeButton("Button", panel, {0, 0}, 1, clicks);
    auto& icon = GameObject::Create("Icon", &button.gameObject());
    auto& iconSprite = icon.AddComponent<engine::UISprite>();
    iconSprite.spriteName = "Play";
    iconSprite.color = engine::Color(0.2f, 0.4f, 0.6f);
    // The state is shown on the icon, a child, while the pointer is still caught by the button's
    // own collider.
    button.tweenTarget = &icon;
    button.pressedSprite = "PlayDown";
    button.disabledSprite = "PlayGrey";
    button.pressScale = 0.9f;
    world.Step(1, kButtonFrame);

    UIEventSystem::PointerDown({0, 0});
    EXPECT_EQ(button.state(), UIButton::State::Pressed);
    EXPECT_EQ(iconSprite.color, button.pressed);
    EXPECT_EQ(iconSprite.spriteName, "PlayDown");
    EXPECT_EQ(icon.transform().localScale, (Vector3{0.9f, 0.9f, 0.9f}));
    // The button spans -100..100, so this point is well outside it.
    UIEventSystem::PointerMove({500, 500});  // slide off, then let go: no click
    UIEventSystem::PointerUp({500, 500});
    EXPECT_EQ(button.state(), UIButton::State::Normal);
    // The icon gets back the colour and sprite it had before the press, not some default.
    EXPECT_EQ(iconSprite.color, engine::Color(0.2f, 0.4f, 0.6f));
    EXPECT_EQ(iconSprite.spriteName, "Play");
    EXPECT_EQ(icon.transform().localScale, Vector3::One());
    EXPECT_TRUE(clicks.empty());

    button.SetEnabled(false);
    // SetEnabled changes the look at once, with no world step between.
    EXPECT_EQ(iconSprite.color, button.disabledColor);
    EXPECT_EQ(iconSprite.spriteName, "PlayGrey");
    TapAt({0, 0});
    EXPECT_TRUE(clicks.empty());
    EXPECT_EQ(button.state(), UIButton::State::Disabled);

    button.SetEnabled(true);
    // The sprite to return to is still "Play", even though the icon has shown two others since.
    EXPECT_EQ(iconSprite.spriteName, "Play");
    TapAt({0, 0});
    EXPECT_EQ(clicks, std::vector<std::string>{"Button"});
}

TEST_F(WidgetButtonTest, ClickCallbacksRunInOrderAndSeeTheCurrentButton) {
    auto& panel = MakePanel("Window", 1);
    auto& button = MakeButton("Button", panel, {0, 0}, 1, clicks);
    UIButton* seen = nullptr;
    // Added after the callback from MakeButton, so it has to run second.
    button.onClick.push_back([&] {
        seen = UIButton::current();
        clicks.push_back("second");
    });
    world.Step(1, kButtonFrame);
    TapAt({0, 0});
    EXPECT_EQ(clicks, (std::vector<std::string>{"Button", "second"}));
    EXPECT_EQ(seen, &button);
    // The current button is set only for the length of the callbacks; code that needs it later
    // must keep its own pointer, as `seen` does.
    EXPECT_EQ(UIButton::current(), nullptr);
}

// The keyboard's focus over buttons: stops in reading order, none on a disabled or covered
// button, Enter clicking what the focus is on, and a tap taking the focus away.
TEST_F(WidgetButtonTest, TabWalksTheReachableButtonsInReadingOrderAndEnterClicks) {
    UIEventSystem::Install();
    GameObject& panel = MakePanel("Panel", 0);
    // Made before TopLeft on purpose for the check: order of creation would put it first, reading
    // order puts it second.
    MakeButton("TopRight", panel, {300, 400, 0}, 1, clicks);
    MakeButton("TopLeft", panel, {-300, 410, 0}, 1, clicks);  // a little higher: still the same row
    MakeButton("Bottom", panel, {0, -400, 0}, 1, clicks);
    MakeButton("Disabled", panel, {0, 0, 0}, 1, clicks).SetEnabled(false);
    MakeButton("Covered", panel, {300, -400, 0}, 1, clicks);
    GameObject& over = MakePanel("Over", 1);
    auto& cover = GameObject::Create("Cover", &over);
    cover.transform().localPosition = {300, -400, 0};
    auto& coverSprite = cover.AddComponent<engine::UISprite>();
    // The cover spans x 150..450 and hides the whole 200 wide button beneath it, yet stops short
    // of "Bottom", which ends at x 100.
    coverSprite.width = coverSprite.height = 300;
    cover.AddComponent<engine::BoxCollider>().FitToWidget();  // takes touches, presses nothing
    world.Step(1, kButtonFrame);

    std::vector<std::string> names;
    for (GameObject* stop : UIEventSystem::FocusStops()) names.push_back(stop->name);
    EXPECT_EQ(names, (std::vector<std::string>{"TopLeft", "TopRight", "Bottom"}));

    EXPECT_EQ(UIEventSystem::focusedObject(), nullptr);
    UIEventSystem::Key(UIEventSystem::KeyEnter);  // nothing focused: nothing pressed
    // The first Tab lands on TopLeft and the second on TopRight, which Enter clicks. Back-tab
    // returns to TopLeft for Space, and one more wraps round to Bottom.
    UIEventSystem::Key(UIEventSystem::KeyTab);
    UIEventSystem::Key(UIEventSystem::KeyTab);
    UIEventSystem::Key(UIEventSystem::KeyEnter);
    UIEventSystem::Key(UIEventSystem::KeyBackTab);
    UIEventSystem::Key(UIEventSystem::KeySpace);
    UIEventSystem::Key(UIEventSystem::KeyBackTab);  // wraps to the last
    UIEventSystem::Key(UIEventSystem::KeyEnter);
    EXPECT_EQ(clicks, (std::vector<std::string>{"TopRight", "TopLeft", "Bottom"}));

    // There is no button at this point, so even a tap on nothing clears the focus.
    TapAt({450, 0, 0});  // the pointer takes over
    EXPECT_EQ(UIEventSystem::focusedObject(), nullptr);
}

}  // namespace
