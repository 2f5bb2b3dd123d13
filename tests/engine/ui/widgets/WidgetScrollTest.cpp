// Scroll views: dragging, momentum, springing back within the view, placing the view, the
// recycling wrap container and centring on a child, driven by the pointer and by frames.
#include "TestWorld.h"

#include "engine/core/GameObject.h"
#include "engine/ui/BoxCollider.h"
#include "engine/ui/UIEventSystem.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/widgets/UIButton.h"
#include "engine/ui/widgets/UICenterOnChild.h"
#include "engine/ui/widgets/UIDragScrollView.h"
#include "engine/ui/widgets/UIScrollView.h"
#include "engine/ui/widgets/UIWrapContent.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

using engine::GameObject;
using engine::UIEventSystem;
using engine::UIScrollView;
using engine::Vector3;
using testing_support::TestWorld;

namespace {

constexpr double kScrollFrame = 1.0 / 64;

// A 400 x 400 window at the origin; its content scrolls through it.
struct View {
    GameObject* object;
    engine::UIPanel* panel;
    UIScrollView* scroll;
};

View MakeView(UIScrollView::Movement movement = UIScrollView::Movement::Vertical) {
    auto& object = GameObject::Create("ScrollView");
    auto& panel = object.AddComponent<engine::UIPanel>();
    panel.depth = 2;
    panel.clipWidth = panel.clipHeight = 400;
    auto& scroll = object.AddComponent<UIScrollView>();
    scroll.movement = movement;
    return {&object, &panel, &scroll};
}

// A 400 x 100 row that drags its scroll view.
GameObject& AddRow(GameObject& parent, const std::string& name, Vector3 at, int width = 400, int height = 100) {
    auto& row = GameObject::Create(name, &parent);
    row.transform().localPosition = at;
    auto& sprite = row.AddComponent<engine::UISprite>();
    sprite.width = width;
    sprite.height = height;
    sprite.depth = 1;
    row.AddComponent<engine::BoxCollider>().FitToWidget();
    row.AddComponent<engine::UIDragScrollView>();
    return row;
}

class WidgetScrollTest : public ::testing::Test {
protected:
    // Ten rows from the view's top edge down: the content spans y -800..200.
    void MakeList(int rows = 10) {
        view = MakeView();
        for (int i = 0; i < rows; ++i) AddRow(*view.object, "Row" + std::to_string(i), {0, 150 - 100.0f * static_cast<float>(i)});
        world.Step(1, kScrollFrame);
    }
    float TopRowY() const { return view.object->FindChild("Row0")->transform().position().y; }

    // Presses at `from` and moves by `step` per frame for `frames` frames, then lets go.
    void Fling(Vector3 from, Vector3 step, int frames) {
        UIEventSystem::PointerDown(from);
        Vector3 at = from;
        for (int i = 0; i < frames; ++i) {
            at = at + step;
            UIEventSystem::PointerMove(at);
            world.Step(1, kScrollFrame);
        }
        UIEventSystem::PointerUp(at);
    }

    TestWorld world;
    View view{};
};

TEST_F(WidgetScrollTest, DragMovesTheContentAlongItsAxisWhileTheWindowStaysPut) {
    MakeList();
    const engine::UIRect before = view.panel->ClipRect();
    UIEventSystem::PointerDown({0, 0});
    UIEventSystem::PointerMove({30, 60});
    UIEventSystem::PointerMove({50, 100});
    EXPECT_TRUE(view.scroll->isDragging());
    EXPECT_EQ(TopRowY(), 250);  // up by 100; the sideways part is ignored
    EXPECT_EQ(view.object->FindChild("Row0")->transform().position().x, 0);
    const engine::UIRect after = view.panel->ClipRect();
    EXPECT_EQ(after.yMin, before.yMin);
    EXPECT_EQ(after.yMax, before.yMax);
    UIEventSystem::PointerUp({50, 100});
}

TEST_F(WidgetScrollTest, AFlingKeepsMovingWithMomentumThatDiesDown) {
    MakeList();
    Fling({0, -100}, {0, 20}, 5);
    const float released = TopRowY();
    EXPECT_EQ(released, 250);
    std::vector<float> steps;
    float last = released;
    for (int i = 0; i < 120 && (steps.empty() || steps.back() > 0); ++i) {
        world.Step(1, kScrollFrame);
        steps.push_back(TopRowY() - last);
        last = TopRowY();
    }
    ASSERT_GT(steps.size(), 10u);
    EXPECT_GT(steps.front(), 5.0f);
    for (std::size_t i = 1; i < steps.size(); ++i) EXPECT_LE(steps[i], steps[i - 1]) << "frame " << i;
    EXPECT_EQ(steps.back(), 0);
    EXPECT_GT(last, released + 50);
    EXPECT_LT(last, 750.0f);  // it stopped in the middle, nowhere near the end
    EXPECT_FALSE(view.scroll->isMoving());
}

TEST_F(WidgetScrollTest, PulledPastAnEndTheContentStretchesHalfAsFarAndSpringsBack) {
    MakeList();
    Fling({0, 0}, {0, -20}, 5);  // pull the top edge down, away from the window's top
    EXPECT_LT(TopRowY(), 150.0f);
    EXPECT_GT(TopRowY(), 150.0f - 100.0f + 5.0f);  // 100 pulled, roughly half followed
    float previous = TopRowY();
    for (int i = 0; i < 64; ++i) {
        world.Step(1, kScrollFrame);
        EXPECT_GE(TopRowY(), previous);
        previous = TopRowY();
    }
    EXPECT_NEAR(TopRowY(), 150.0f, 1e-3);
    EXPECT_FALSE(view.scroll->isMoving());
}

TEST_F(WidgetScrollTest, AHardFlingStopsAtTheFarEndWithTheLastRowAtTheBottom) {
    MakeList();
    int stopped = 0;
    view.scroll->onStoppedMoving = [&] { ++stopped; };
    Fling({0, -150}, {0, 60}, 5);
    world.StepSeconds(3, kScrollFrame);
    const float bottomRowY = view.object->FindChild("Row9")->transform().position().y;
    EXPECT_NEAR(bottomRowY, -150.0f, 1e-3);  // its bottom edge on the window's bottom edge
    EXPECT_EQ(stopped, 1);
}

TEST_F(WidgetScrollTest, DragAmountPlacesTheWindowOverTheContent) {
    MakeList();
    view.scroll->SetDragAmount(0, 1);
    EXPECT_NEAR(view.object->FindChild("Row9")->transform().position().y, -150.0f, 1e-3);
    view.scroll->SetDragAmount(0, 0.5f);
    EXPECT_NEAR(TopRowY(), 450.0f, 1e-3);  // 600 of travel, half of it
    view.scroll->ResetPosition();
    EXPECT_NEAR(TopRowY(), 150.0f, 1e-3);
    EXPECT_NEAR(view.panel->ClipRect().yMax, 200.0f, 1e-3);
}

TEST_F(WidgetScrollTest, ContentSmallerThanTheWindowReturnsToItsTopEdge) {
    MakeList(2);
    EXPECT_FALSE(view.scroll->shouldMove());
    Fling({0, 100}, {0, 50}, 3);
    world.StepSeconds(2, kScrollFrame);
    EXPECT_NEAR(TopRowY(), 150.0f, 1e-3);
    view.scroll->disableDragIfFits = true;
    Fling({0, 100}, {0, 50}, 3);
    EXPECT_EQ(TopRowY(), 150.0f);
}

TEST_F(WidgetScrollTest, ATapOnARowClicksAndADragAcrossItDoesNot) {
    MakeList();
    int clicks = 0;
    auto& button = view.object->FindChild("Row1")->AddComponent<engine::UIButton>();
    button.onClick.push_back([&] { ++clicks; });
    world.Step(1, kScrollFrame);
    UIEventSystem::PointerDown({0, 50});
    UIEventSystem::PointerUp({0, 50});
    EXPECT_EQ(clicks, 1);
    Fling({0, 50}, {0, 20}, 3);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(TopRowY(), 210);
}

// Takes the wheel where no scroll view below it does.
struct WheelCatcher : engine::Component, engine::IPointerHandler {
    int turns = 0;
    bool OnScroll(const Vector3&) override {
        ++turns;
        return true;
    }
};

TEST_F(WidgetScrollTest, TheWheelOverARowMovesTheListAQuarterViewANotchAndStopsAtItsEnds) {
    MakeList();
    struct Case {
        float notches;
        float topRowY;  // a quarter of the 400 view is 100 a notch; the ends are 150 and 750
        const char* what;
    };
    const Case cases[] = {
        {-1, 250, "one notch towards the player shows the next row"},
        {-0.5f, 300, "a touchpad's half notch goes half as far"},
        {-10, 750, "past the end it stops with the last row at the bottom"},
        {-1, 750, "at the end it stays"},
        {2, 550, "away from the player goes back up"},
        {20, 150, "and stops at the top"},
    };
    for (const Case& c : cases) {
        UIEventSystem::Scroll({0, 0}, {0, c.notches});
        EXPECT_NEAR(TopRowY(), c.topRowY, 1e-3) << c.what;
        world.Step(1, kScrollFrame);
        EXPECT_NEAR(TopRowY(), c.topRowY, 1e-3) << c.what << ": no spring or momentum after it";
        EXPECT_FALSE(view.scroll->isMoving()) << c.what;
    }

    // A held press owns the list: the wheel waits until it is released.
    UIEventSystem::PointerDown({0, 0});
    UIEventSystem::Scroll({0, 0}, {0, -1});
    UIEventSystem::PointerUp({0, 0});
    EXPECT_NEAR(TopRowY(), 150.0f, 1e-3);
}

TEST_F(WidgetScrollTest, TheWheelGoesToTheListUnderThePointerOrPastOneThatFits) {
    auto& outer = GameObject::Create("Outer");
    auto& catcher = outer.AddComponent<WheelCatcher>();
    view = MakeView();
    view.object->SetParent(&outer);
    AddRow(*view.object, "Row0", {0, 150});
    AddRow(*view.object, "Row1", {0, 50});
    auto& beside = GameObject::Create("Beside", &outer);
    beside.transform().localPosition = {600, 0};
    auto& sprite = beside.AddComponent<engine::UISprite>();
    sprite.width = sprite.height = 100;
    beside.AddComponent<engine::BoxCollider>().FitToWidget();
    world.Step(1, kScrollFrame);

    // Two rows fit the view: nothing to scroll, so the wheel goes on to the parent.
    UIEventSystem::Scroll({0, 150}, {0, -1});
    EXPECT_NEAR(TopRowY(), 150.0f, 1e-3);
    EXPECT_EQ(catcher.turns, 1);
    // Beside the list the list does not move.
    for (int i = 2; i < 10; ++i) AddRow(*view.object, "Row" + std::to_string(i), {0, 150 - 100.0f * static_cast<float>(i)});
    world.Step(1, kScrollFrame);
    UIEventSystem::Scroll({600, 0}, {0, -1});
    EXPECT_NEAR(TopRowY(), 150.0f, 1e-3);
    EXPECT_EQ(catcher.turns, 2);
    // Over the longer list it scrolls and the parent hears nothing.
    UIEventSystem::Scroll({0, 150}, {0, -1});
    EXPECT_NEAR(TopRowY(), 250.0f, 1e-3);
    EXPECT_EQ(catcher.turns, 2);
}

TEST_F(WidgetScrollTest, BetweenRowsTheListDrawnThereTakesTheWheelUnlessAWindowCoversIt) {
    // A window (panel depth 1) with a full backdrop, its list (depth 2) with rows 100 apart but
    // 60 tall: the pointer often rests over the backdrop between two rows.
    auto& window = GameObject::Create("Window");
    window.AddComponent<engine::UIPanel>().depth = 1;
    auto& backdrop = GameObject::Create("Backdrop", &window);
    auto& back = backdrop.AddComponent<engine::UISprite>();
    back.width = back.height = 2000;
    backdrop.AddComponent<engine::BoxCollider>().FitToWidget();
    view = MakeView();
    view.object->SetParent(&window);
    for (int i = 0; i < 10; ++i) AddRow(*view.object, "Row" + std::to_string(i), {0, 150 - 100.0f * static_cast<float>(i)}, 400, 60);
    world.Step(1, kScrollFrame);
    ASSERT_EQ(UIEventSystem::Raycast({0, 100}), &backdrop);
    UIEventSystem::Scroll({0, 100}, {0, -1});
    EXPECT_NEAR(TopRowY(), 250.0f, 1e-3);
    // Outside the list's clip the backdrop keeps the wheel.
    UIEventSystem::Scroll({0, 600}, {0, -1});
    EXPECT_NEAR(TopRowY(), 250.0f, 1e-3);

    // A dialog drawn above (depth 5) covers the list: the wheel over it leaves the list alone.
    auto& dialog = GameObject::Create("Dialog");
    dialog.AddComponent<engine::UIPanel>().depth = 5;
    auto& cover = dialog.AddComponent<engine::UISprite>();
    cover.width = cover.height = 2000;
    dialog.AddComponent<engine::BoxCollider>().FitToWidget();
    world.Step(1, kScrollFrame);
    UIEventSystem::Scroll({0, 100}, {0, -1});
    UIEventSystem::Scroll({0, 50}, {0, -1});
    EXPECT_NEAR(TopRowY(), 250.0f, 1e-3);
}

TEST_F(WidgetScrollTest, AListThePlayerCannotDragIgnoresTheWheel) {
    // A reel the game moves by itself: its pictures take no touches, so nothing drags it.
    view = MakeView();
    for (int i = 0; i < 10; ++i) {
        auto& item = GameObject::Create("Row" + std::to_string(i), view.object);
        item.transform().localPosition = {0, 150 - 100.0f * static_cast<float>(i)};
        auto& sprite = item.AddComponent<engine::UISprite>();
        sprite.width = 400;
        sprite.height = 100;
    }
    world.Step(1, kScrollFrame);
    ASSERT_TRUE(view.scroll->shouldMove());
    UIEventSystem::Scroll({0, 0}, {0, -1});
    EXPECT_NEAR(TopRowY(), 150.0f, 1e-3);
    // A collider on the view itself makes it the player's to move.
    view.object->AddComponent<engine::BoxCollider>().size = {400, 400};
    world.Step(1, kScrollFrame);
    UIEventSystem::Scroll({0, 0}, {0, -1});
    EXPECT_NEAR(TopRowY(), 250.0f, 1e-3);
}

TEST_F(WidgetScrollTest, ASidewaysListTakesThePlainWheelAndTheSidewaysOne) {
    view = MakeView(UIScrollView::Movement::Horizontal);
    for (int i = 0; i < 10; ++i) AddRow(*view.object, "Item" + std::to_string(i), {-150 + 100.0f * static_cast<float>(i), 0}, 100, 100);
    world.Step(1, kScrollFrame);
    auto firstX = [&] { return view.object->FindChild("Item0")->transform().position().x; };
    UIEventSystem::Scroll({0, 0}, {0, -1});  // towards the player: on towards the end
    EXPECT_NEAR(firstX(), -250.0f, 1e-3);
    UIEventSystem::Scroll({0, 0}, {-2, 0});  // sideways to the left: back to the start
    EXPECT_NEAR(firstX(), -150.0f, 1e-3);
    UIEventSystem::Scroll({0, 0}, {3, 0});
    EXPECT_NEAR(firstX(), -450.0f, 1e-3);
}

TEST_F(WidgetScrollTest, WrapContentReusesFiveRowsForFortySlots) {
    view = MakeView();
    auto& content = GameObject::Create("Grid", view.object);
    content.transform().localPosition = {0, 150};
    auto& wrap = content.AddComponent<engine::UIWrapContent>();
    wrap.itemSize = 100;
    wrap.minIndex = 1 - 40;
    wrap.maxIndex = 0;
    std::map<const GameObject*, int> shown;
    int calls = 0;
    wrap.onInitializeItem = [&](GameObject& item, int, int realIndex) {
        ++calls;
        shown[&item] = realIndex;
        item.name = std::to_string(-realIndex + 1);
    };
    for (int i = 0; i < 5; ++i) AddRow(content, "Pooled", {});
    world.Step(1, kScrollFrame);
    ASSERT_EQ(calls, 5);

    // Every row shows the slot it stands in; together they cover the window.
    auto check = [&](const char* when) {
        std::set<int> slots;
        for (const auto& child : content.children()) {
            const int slot = shown.at(child.get());
            slots.insert(slot);
            EXPECT_EQ(child->transform().localPosition.y, 100.0f * static_cast<float>(slot)) << when;
            EXPECT_EQ(child->name, std::to_string(-slot + 1)) << when;
            EXPECT_GE(slot, -39) << when;
            EXPECT_LE(slot, 0) << when;
        }
        EXPECT_EQ(slots.size(), 5u) << when;
        const engine::UIRect clip = view.panel->ClipRect();
        for (float y = clip.yMin + 1; y < clip.yMax; y += 50) {
            EXPECT_NE(UIEventSystem::Raycast({0, y}), nullptr) << when << " at " << y;
        }
    };
    check("at start");
    Fling({0, -150}, {0, 40}, 10);  // 400 up
    check("after a drag");
    world.StepSeconds(2, kScrollFrame);
    check("after the momentum");
    view.scroll->SetDragAmount(0, 1);
    check("at the end");
    GameObject* last = nullptr;
    for (const auto& child : content.children()) {
        if (shown.at(child.get()) == -39) last = child.get();
    }
    ASSERT_NE(last, nullptr);
    EXPECT_NEAR(last->transform().position().y, -150.0f, 1e-3);
    EXPECT_EQ(content.children().size(), 5u);

    // Pulled past the last slot it springs back to it.
    Fling({0, 0}, {0, 40}, 4);
    world.StepSeconds(2, kScrollFrame);
    EXPECT_NEAR(last->transform().position().y, -150.0f, 1e-3);
    check("after springing back");
}

TEST_F(WidgetScrollTest, AfterADragTheNearestChildSpringsToTheCentre) {
    view = MakeView(UIScrollView::Movement::Horizontal);
    auto& content = GameObject::Create("Content", view.object);
    for (int i = 0; i < 5; ++i) AddRow(content, "Item" + std::to_string(i), {150.0f * static_cast<float>(i), 0}, 100, 100);
    auto& center = content.AddComponent<engine::UICenterOnChild>();
    std::vector<std::string> centred;
    int finished = 0;
    center.onCenter = [&](GameObject& child) { centred.push_back(child.name); };
    center.onFinished = [&] { ++finished; };
    world.Step(1, kScrollFrame);
    world.StepSeconds(1, kScrollFrame);
    ASSERT_EQ(centred, std::vector<std::string>{"Item0"});
    EXPECT_EQ(finished, 1);

    Fling({0, 0}, {-34, 0}, 5);  // Item1 ends up 20 left of the centre, Item2 130 right of it
    world.StepSeconds(2, kScrollFrame);
    EXPECT_EQ(centred.back(), "Item1");
    EXPECT_EQ(center.centeredObject(), content.FindChild("Item1"));
    EXPECT_NEAR(content.FindChild("Item1")->transform().position().x, 0.0f, 1e-3);
    EXPECT_EQ(finished, 2);

    center.CenterOn(*content.FindChild("Item3"));
    world.StepSeconds(2, kScrollFrame);
    EXPECT_NEAR(content.FindChild("Item3")->transform().position().x, 0.0f, 1e-3);
    EXPECT_EQ(finished, 3);
    EXPECT_FALSE(view.scroll->isMoving());
}

}  // namespace
