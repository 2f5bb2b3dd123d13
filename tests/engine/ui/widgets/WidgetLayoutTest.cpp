// Grids and tables: where their children end up after a reposition.
#include "TestWorld.h"

#include "engine/core/GameObject.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/widgets/UIGrid.h"
#include "engine/ui/widgets/UITable.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using engine::GameObject;
using engine::Pivot;
using engine::UIGrid;
using engine::UITable;
using engine::Vector3;
using testing_support::TestWorld;

namespace {

// Builds grids and tables of plain sprites and compares the local positions of their children with
// values worked out by hand. Cells are added first; the layout then runs by a direct Reposition,
// by the repositionNow flag or when the component starts on a world step. In a grid the spacing
// comes from its fixed cell size, whereas a table measures the widgets in its cells. The y axis
// points up, so rows further down have smaller y.
constexpr double kLayoutFrame = 1.0 / 64;

// Lists children in their order under the parent, which stays the order of creation here, whatever
// slot each was given.
std::vector<Vector3> Positions(const GameObject& parent) {
    std::vector<Vector3> out;
    for (const auto& child : parent.children()) out.push_back(child->transform().localPosition);
    return out;
}

GameObject& AddCell(GameObject& parent, const std::string& name, int width = 100, int height = 50, Pivot pivot = Pivot::Center) {
    auto& cell = GameObject::Create(name, &parent);
    auto& sprite = cell.AddComponent<engine::UISprite>();
    sprite.width = width;
    sprite.height = height;
    sprite.pivot = pivot;
    return cell;
}

class WidgetLayoutTest : public ::testing::Test {
protected:
    TestWorld world;
};

TEST_F(WidgetLayoutTest, GridPlacesCellsByArrangementLineLengthAndPivot) {
    struct Case {
        const char* what;
        UIGrid::Arrangement arrangement;
        int maxPerLine;
        Pivot pivot;
        int count;
        std::vector<Vector3> expected;
    };
    using A = UIGrid::Arrangement;
    // The cell size is 100 by 50, and maxPerLine counts along the arrangement, with 0 for a single
    // line. The pivot applies to the span of the cell positions, not their outer edges: three
    // cells in a column span 100, so with a bottom pivot they sit at 100, 50 and 0.
    const Case cases[] = {
        {"one row", A::Horizontal, 0, Pivot::TopLeft, 3, {{0, 0}, {100, 0}, {200, 0}}},
        {"rows of two", A::Horizontal, 2, Pivot::TopLeft, 3, {{0, 0}, {100, 0}, {0, -50}}},
        {"columns of two", A::Vertical, 2, Pivot::TopLeft, 3, {{0, 0}, {0, -50}, {100, 0}}},
        {"centred block", A::Horizontal, 2, Pivot::Center, 4, {{-50, 25}, {50, 25}, {-50, -25}, {50, -25}}},
        {"bottom pivot", A::Vertical, 0, Pivot::Bottom, 3, {{0, 100}, {0, 50}, {0, 0}}},
    };
    for (const auto& c : cases) {
        auto& object = GameObject::Create(c.what);
        auto& grid = object.AddComponent<UIGrid>();
        grid.cellWidth = 100;
        grid.cellHeight = 50;
        grid.arrangement = c.arrangement;
        grid.maxPerLine = c.maxPerLine;
        grid.pivot = c.pivot;
        for (int i = 0; i < c.count; ++i) AddCell(object, "Cell" + std::to_string(i));
        grid.Reposition();
        EXPECT_EQ(Positions(object), c.expected) << c.what;
    }
}

TEST_F(WidgetLayoutTest, GridSkipsHiddenAndDestroyedRowsAndSortsByNameWhenAsked) {
    auto& object = GameObject::Create("Grid");
    auto& grid = object.AddComponent<UIGrid>();
    grid.arrangement = UIGrid::Arrangement::Vertical;
    grid.cellHeight = 100;
    int repositions = 0;
    grid.onReposition = [&] { ++repositions; };
    GameObject& b = AddCell(object, "b");
    GameObject& a = AddCell(object, "a");
    // Made between "a" and "c", so if it took a slot, "c" would land at -300 rather than -200.
    GameObject& hidden = AddCell(object, "hidden");
    GameObject& c = AddCell(object, "c");
    hidden.SetActive(false);
    world.Step(1, kLayoutFrame);  // a grid lays out when it starts
    EXPECT_EQ(repositions, 1);
    EXPECT_EQ(b.transform().localPosition, (Vector3{0, 0}));
    EXPECT_EQ(a.transform().localPosition, (Vector3{0, -100}));
    EXPECT_EQ(c.transform().localPosition, (Vector3{0, -200}));

    // A claimed row is destroyed and the grid closes the gap in the same frame.
    GameObject::Destroy(a);
    grid.Reposition();
    EXPECT_EQ(c.transform().localPosition, (Vector3{0, -100}));

    // In order of creation "hidden" would come before "c"; sorted by name it comes last, and being
    // inactive no longer leaves it out.
    grid.sorting = UIGrid::Sorting::Alphabetic;
    grid.hideInactive = false;
    grid.repositionNow = true;
    world.Step(1, kLayoutFrame);
    EXPECT_FALSE(grid.repositionNow);
    // One layout at the start, one from the direct call and one from the flag, which is cleared
    // once served.
    EXPECT_EQ(repositions, 3);
    EXPECT_EQ(b.transform().localPosition, (Vector3{0, 0}));
    EXPECT_EQ(c.transform().localPosition, (Vector3{0, -100}));
    EXPECT_EQ(hidden.transform().localPosition, (Vector3{0, -200}));
}

TEST_F(WidgetLayoutTest, TableSizesColumnsAndRowsFromTheCellsWidgets) {
    auto& object = GameObject::Create("Table");
    auto& table = object.AddComponent<UITable>();
    table.columns = 2;
    // Padding applies on both sides of a cell, so a slot is 10 wider and 20 taller than its
    // content. The second column's content starts at 5 + 100 + 5 + 5 = 115, which centres the 200
    // wide cell at 215.
    table.padding = {5, 10};
    AddCell(object, "Wide", 100, 50);
    AddCell(object, "Wider", 200, 80);
    AddCell(object, "Tall", 60, 120, Pivot::TopLeft);
    AddCell(object, "Small", 20, 20);
    table.Reposition();
    // Column widths 100 and 200, row heights 80 and 120; each cell sits at the top left of its
    // slot, inside the padding, whatever its pivot.
    EXPECT_EQ(Positions(object), (std::vector<Vector3>{{55, -35}, {215, -50}, {5, -110}, {125, -120}}));

    // Rows now stack upwards and cells rest on the bottom of their slot. The second row's content
    // starts at 10 + 80 + 10 + 10 = 110, so "Tall", placed by its top left, sits at 110 + 120 =
    // 230.
    table.direction = UITable::Direction::Up;
    table.pivot = Pivot::BottomLeft;
    table.Reposition();
    EXPECT_EQ(Positions(object), (std::vector<Vector3>{{55, 35}, {215, 50}, {5, 230}, {125, 120}}));
}

TEST_F(WidgetLayoutTest, TableCentredOnItsOriginAndInOneRowWithoutColumns) {
    auto& object = GameObject::Create("Table");
    auto& table = object.AddComponent<UITable>();
    table.pivot = Pivot::Center;
    AddCell(object, "A", 100, 40);
    AddCell(object, "B", 50, 60);
    // The table lays itself out when it starts, with no call to Reposition. "A" runs from x -75 to
    // 25, centre -25, and hangs from the top at 30, which puts its centre at y 10.
    world.Step(1, kLayoutFrame);
    // One row 150 wide and 60 tall, centred: it spans x -75..75, y -30..30.
    EXPECT_EQ(Positions(object), (std::vector<Vector3>{{-25, 10}, {50, 0}}));
}

}  // namespace
