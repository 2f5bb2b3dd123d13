// Drag-and-drop items: the item follows the pointer, and its release hears which object lies
// under the pointer, so that a dish can be moved, merged, binned or sent back.
#include "TestWorld.h"

#include "engine/core/GameObject.h"
#include "engine/ui/BoxCollider.h"
#include "engine/ui/UIEventSystem.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/widgets/UIDragDropItem.h"
#include "engine/ui/widgets/UIDragScrollView.h"
#include "engine/ui/widgets/UIScrollView.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using engine::GameObject;
using engine::UIEventSystem;
using engine::Vector3;
using testing_support::TestWorld;

namespace {

// Drags a dish across a small board and checks what the item's hooks hear and where the dish ends
// up. RecordingItem logs each hook after the base class has done its work, and DragTo plays a
// whole press, move and release. The base leaves a dropped dish where it was let go, so tests that
// drag again from the origin call SnapBack in between. The last test puts an item inside a
// scrolling list, where both want the same drag.
constexpr double kDragFrame = 1.0 / 64;

// What a game item does with the hooks: remembers them, after the toolkit's own handling.
class RecordingItem : public engine::UIDragDropItem {
public:
    std::vector<std::string> events;
    GameObject* surface = nullptr;
    GameObject* parentDuringDrag = nullptr;

protected:
    void OnDragDropStart() override {
        UIDragDropItem::OnDragDropStart();
        // Read after the base call, which is what moves the item under its drag root; read before
        // it, this would still be the plate.
        parentDuringDrag = gameObject().parent();
        events.push_back("start");
    }
    void OnDragDropMove(const Vector3& delta) override {
        UIDragDropItem::OnDragDropMove(delta);
        events.push_back("move");
    }
    void OnDragDropRelease(GameObject* over) override {
        UIDragDropItem::OnDragDropRelease(over);
        surface = over;
        // The object is null when the release is over nothing, so its tag is read only after the
        // check.
        events.push_back("release:" + (over ? over->tag : std::string("none")));
    }
};

GameObject& MakeTarget(const std::string& name, GameObject& parent, Vector3 at, const std::string& tag, int depth) {
    auto& object = GameObject::Create(name, &parent);
    object.tag = tag;
    object.transform().localPosition = at;
    auto& sprite = object.AddComponent<engine::UISprite>();
    sprite.depth = depth;
    // Targets reach 75 from their centre, so those on the board, set 300 apart, do not overlap.
    sprite.width = sprite.height = 150;
    object.AddComponent<engine::BoxCollider>().FitToWidget();
    return object;
}

// A board: a plate at the origin carrying a dish (the drag item), another dish, an empty plate
// and the trash can.
class WidgetDragDropTest : public ::testing::Test {
protected:
    void SetUp() override {
        board = &GameObject::Create("Board");
        board->AddComponent<engine::UIPanel>().depth = 1;
        MakeTarget("Plate0", *board, {0, 0}, "Untagged", 1);
        // A child of the plate and above it by depth (3 against 1), so a press at the origin picks
        // up the dish, and the plate shows only when the dish is left out.
        dish = &MakeTarget("Dish0", *board->FindChild("Plate0"), {0, 0}, "food", 3);
        item = &dish->AddComponent<RecordingItem>();
        MakeTarget("Dish1", *board, {300, 0}, "food", 3);
        MakeTarget("Plate2", *board, {0, 300}, "plate", 1);
        MakeTarget("Trash", *board, {-300, 0}, "trash", 2);
        world.Step(1, kDragFrame);
    }

    // Goes by way of the midpoint, so the item sees two moves: from the origin to {300, 20} it
    // passes {150, 10}. No time passes between the press and the first move, which the
    // press-and-hold test relies on. The start must be where the item lies now.
    void DragTo(Vector3 from, Vector3 to) {
        UIEventSystem::PointerDown(from);
        const Vector3 mid = Vector3::Lerp(from, to, 0.5f);
        UIEventSystem::PointerMove(mid);
        world.Step(1, kDragFrame);
        UIEventSystem::PointerMove(to);
        world.Step(1, kDragFrame);
        UIEventSystem::PointerUp(to);
    }

    TestWorld world;
    GameObject* board = nullptr;
    GameObject* dish = nullptr;
    RecordingItem* item = nullptr;
};

TEST_F(WidgetDragDropTest, ReleaseReportsTheTopmostObjectUnderThePointerOtherThanTheDish) {
    struct Case {
        Vector3 to;
        const char* expectedName;  // nullptr: nothing under the pointer
        const char* expectedRelease;
    };
    const Case cases[] = {
        {{300, 20}, "Dish1", "release:food"},
        {{-290, 10}, "Trash", "release:trash"},
        {{10, 290}, "Plate2", "release:plate"},
        {{700, 700}, nullptr, "release:none"},
        {{20, 20}, "Plate0", "release:Untagged"},  // its own plate: the dish itself does not count
    };
    for (const auto& c : cases) {
        item->events.clear();
        DragTo({0, 0}, c.to);
        // Start, one move for each of the two pointer moves in DragTo, and release.
        ASSERT_EQ(item->events.size(), 4u);
        EXPECT_EQ(item->events.front(), "start");
        EXPECT_EQ(item->events.back(), c.expectedRelease);
        if (c.expectedName) {
            ASSERT_NE(item->surface, nullptr);
            EXPECT_EQ(item->surface->name, c.expectedName);
        } else {
            EXPECT_EQ(item->surface, nullptr);
        }
        EXPECT_FALSE(item->isDragging());
        // The next row presses at the origin again, so the dish has to be back there.
        item->SnapBack();
        EXPECT_EQ(dish->transform().position(), Vector3::Zero());
    }
}

TEST_F(WidgetDragDropTest, TheDishFollowsThePointerInUIUnitsUnderAScaledParent) {
    // At scale 2 a local unit covers two world units, so a pointer at {140, 70} needs a local
    // position of {70, 35}.
    board->transform().localScale = {2, 2, 1};
    board->FindChild("Plate0")->transform().localPosition = {0, 0};
    UIEventSystem::PointerDown({0, 0});
    UIEventSystem::PointerMove({40, 20});
    world.Step(1, kDragFrame);
    UIEventSystem::PointerMove({140, 70});
    // The dish moves within the pointer event itself; no world step comes between the move and
    // this check.
    EXPECT_EQ(dish->transform().position(), (Vector3{140, 70}));
    EXPECT_EQ(dish->transform().localPosition, (Vector3{70, 35}));
    UIEventSystem::PointerUp({140, 70});
    // Released over nothing the base leaves it where it was dropped; the game slides it back.
    EXPECT_EQ(dish->transform().position(), (Vector3{140, 70}));
    // The start positions outlive the release, so a game can still slide the dish back from here.
    EXPECT_EQ(item->startLocalPosition(), Vector3::Zero());
    EXPECT_EQ(item->startWorldPosition(), Vector3::Zero());
}

TEST_F(WidgetDragDropTest, ATapIsNotADrag) {
    UIEventSystem::PointerDown({0, 0});
    // About 7 units of travel, too short for a drag, so not even the start hook runs.
    UIEventSystem::PointerMove({5, 5});
    UIEventSystem::PointerUp({5, 5});
    EXPECT_TRUE(item->events.empty());
    EXPECT_EQ(dish->transform().position(), Vector3::Zero());
}

TEST_F(WidgetDragDropTest, DragRootLiftsTheDishAndReleasePutsItBackUnderItsPlate) {
    auto& top = GameObject::Create("DragRoot");
    // Panel depth 50 against the board's 1 draws the carried dish above the board.
    top.AddComponent<engine::UIPanel>().depth = 50;
    item->dragRoot = &top;
    GameObject* plate = board->FindChild("Plate0");
    DragTo({0, 0}, {150, 150});
    EXPECT_EQ(item->parentDuringDrag, &top);
    // Back under the plate, yet still at the drop point in the world: the change of parent does
    // not move it.
    EXPECT_EQ(dish->parent(), plate);
    EXPECT_EQ(dish->transform().position(), (Vector3{150, 150}));
    item->SnapBack();
    EXPECT_EQ(dish->parent(), plate);
    EXPECT_EQ(dish->transform().localPosition, Vector3::Zero());
}

TEST_F(WidgetDragDropTest, RestrictionsDecideWhetherADragPicksTheDishUp) {
    item->restriction = engine::UIDragDropItem::Restriction::Horizontal;
    // The midpoint is {5, 100}, far more up than sideways, so the horizontal restriction turns the
    // drag down. The next one, through {100, 5}, is accepted.
    DragTo({0, 0}, {10, 200});
    EXPECT_TRUE(item->events.empty());
    DragTo({0, 0}, {200, 10});
    EXPECT_EQ(item->events.front(), "start");

    item->events.clear();
    item->SnapBack();
    item->restriction = engine::UIDragDropItem::Restriction::PressAndHold;
    item->pressAndHoldDelay = 0.5f;
    DragTo({0, 0}, {200, 0});  // moved at once: not held long enough
    EXPECT_TRUE(item->events.empty());
    UIEventSystem::PointerDown({0, 0});
    // 32 frames of 1/64 s make exactly the 0.5 s delay, and reaching it is enough.
    world.StepSeconds(0.5, kDragFrame);
    UIEventSystem::PointerMove({200, 0});
    UIEventSystem::PointerUp({200, 0});
    EXPECT_EQ(item->events.front(), "start");

    item->events.clear();
    item->SnapBack();
    item->restriction = engine::UIDragDropItem::Restriction::None;
    // With no restriction left, this flag alone must keep the dish from being picked up.
    item->interactable = false;
    DragTo({0, 0}, {200, 0});
    EXPECT_TRUE(item->events.empty());
}

TEST_F(WidgetDragDropTest, InAListAVerticalDragScrollsAndASidewaysDragPicksTheItemUp) {
    auto& view = GameObject::Create("List");
    auto& panel = view.AddComponent<engine::UIPanel>();
    // Above the board's panel at depth 1, so that the row and not the dish takes the press at the
    // origin.
    panel.depth = 5;
    panel.clipWidth = 400;
    panel.clipHeight = 400;
    auto& scroll = view.AddComponent<engine::UIScrollView>();
    // Off, so that the list keeps the offset the drag gives it, which the test compares exactly.
    scroll.restrictWithinPanel = false;
    auto& row = MakeTarget("Row", view, {0, 0}, "Untagged", 1);
    row.GetComponent<engine::UISprite>()->width = 400;
    // Fitted again because MakeTarget sized the collider while the sprite was still 150 wide.
    row.GetComponent<engine::BoxCollider>()->FitToWidget();
    row.AddComponent<engine::UIDragScrollView>();
    auto& rowItem = row.AddComponent<RecordingItem>();
    // The row both scrolls its list and can be dragged out of it; this restriction settles which
    // of the two a drag means.
    rowItem.restriction = engine::UIDragDropItem::Restriction::Horizontal;
    world.Step(1, kDragFrame);

    DragTo({0, 0}, {0, 100});
    EXPECT_TRUE(rowItem.events.empty());
    EXPECT_EQ(view.transform().localPosition, (Vector3{0, 100}));

    // Starts at y 100 because the first drag carried the row there along with the list.
    DragTo({0, 100}, {150, 110});
    EXPECT_EQ(rowItem.events.front(), "start");
    EXPECT_EQ(view.transform().localPosition, (Vector3{0, 100}));  // the list stayed put
    EXPECT_EQ(row.transform().position(), (Vector3{150, 110}));
}

}  // namespace
