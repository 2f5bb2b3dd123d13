// The interactive widgets built from template JSON: settings land, names resolve, mistakes are
// reported with the template's name.
#include "AnimTestResources.h"
#include "TestWorld.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Templates.h"
#include "engine/ui/UIEventSystem.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/widgets/UIButton.h"
#include "engine/ui/widgets/UICenterOnChild.h"
#include "engine/ui/widgets/UIDragDropItem.h"
#include "engine/ui/widgets/UIGrid.h"
#include "engine/ui/widgets/UIInput.h"
#include "engine/ui/widgets/UIPopupList.h"
#include "engine/ui/widgets/UIScrollView.h"
#include "engine/ui/widgets/UITable.h"
#include "engine/ui/widgets/UIWrapContent.h"
#include "engine/ui/widgets/WidgetComponents.h"

#include <gtest/gtest.h>

using engine::GameObject;
using engine::Templates;
using engine::Vector3;
using nlohmann::json;
using testing_support::TestWorld;

namespace {

// Builds object trees from JSON and reads the resulting components back. The first test sets a
// non-default value on many widgets at once and then drags a row to show that the parts are
// connected. The second feeds in bad settings and checks the log, and the third includes one
// template inside another. The name passed to InstantiateJson is only a label for messages here,
// as the tree itself comes from the test. TestWorld supplies the log in which errors are counted.
constexpr double kTemplateFrame = 1.0 / 64;

class WidgetTemplateTest : public ::testing::Test {
protected:
    // A template names its components by their "type" string, so the widget types have to be
    // registered before any tree is built.
    void SetUp() override { engine::RegisterWidgetComponents(); }
    TestWorld world;
};

TEST_F(WidgetTemplateTest, WindowTemplateConfiguresEveryWidgetAndResolvesNames) {
    // This row is used twice under the grid. It names no scroll view, so its UIDragScrollView must
    // find one among its parents.
    const json row = {{"name", "Row"},
                      {"components",
                       {{{"type", "UISprite"}, {"width", 400}, {"height", 100}},
                        {{"type", "BoxCollider"}},
                        {{"type", "UIDragScrollView"}}}}};
    // In these initializer lists, a list made up only of pairs that start with a string becomes an
    // object, and any other list becomes an array. The extra braces around a single component or
    // child therefore matter: without them "components" would hold an object instead of an array
    // of one. Names point both down the tree (CloseIcon, EmailText) and up to the root (ShopView),
    // so resolving them cannot depend on one direction.
    const json tree = {
        {"name", "ShopView"},
        {"components", {{{"type", "UIPanel"}, {"depth", 4}}}},
        {"children",
         {{{"name", "Close"},
           {"position", {400, 800}},
           {"components",
            {{{"type", "UISprite"}, {"spriteName", "Close"}},
             {{"type", "BoxCollider"}},
             {{"type", "UIButton"}, {"tweenTarget", "CloseIcon"}, {"pressedSprite", "CloseDown"}, {"pressScale", 0.9}}}},
           {"children", {{{"name", "CloseIcon"}, {"components", {{{"type", "UISprite"}, {"spriteName", "X"}}}}}}}},
          {{"name", "List"},
           {"components",
            {{{"type", "UIPanel"}, {"depth", 5}, {"clipWidth", 400}, {"clipHeight", 400}},
             {{"type", "UIScrollView"}, {"movement", "Vertical"}, {"contentPivot", "Top"}, {"dampenStrength", 6}}}},
           {"children",
            {{{"name", "Grid"},
              {"position", {0, 150}},
              {"components",
               {{{"type", "UIGrid"}, {"arrangement", "Vertical"}, {"cellHeight", 100}, {"sorting", "Alphabetic"}},
                {{"type", "UICenterOnChild"}, {"springStrength", 20}}}},
              {"children", {row, row}}}}}},
          {{"name", "Email"},
           {"components",
            {{{"type", "UISprite"}, {"width", 600}},
             {{"type", "BoxCollider"}},
             {{"type", "UIInput"}, {"label", "EmailText"}, {"characterLimit", 40}, {"inputType", "Email"}}}},
           {"children", {{{"name", "EmailText"}, {"components", {{{"type", "UILabel"}, {"text", "e-mail"}}}}}}}},
          {{"name", "Language"},
           {"components",
            {{{"type", "UISprite"}},
             {{"type", "UIPopupList"}, {"items", {"English", "French"}}, {"value", "French"}, {"itemHeight", 50}}}}},
          {{"name", "Dish"},
           {"components", {{{"type", "UIDragDropItem"}, {"restriction", "PressAndHold"}, {"dragRoot", "ShopView"}}}}},
          {{"name", "Table"}, {"components", {{{"type", "UITable"}, {"columns", 3}, {"padding", {4, 6}}}}}},
          {{"name", "Pool"}, {"components", {{{"type", "UIWrapContent"}, {"itemSize", 120}, {"minIndex", -39}}}}}}}};
    GameObject* root = Templates::InstantiateJson(tree, "Windows/ShopView");
    ASSERT_NE(root, nullptr);
    // Wrong values and unresolved names are logged as errors while the tree is still returned, so
    // a non-null root alone would not prove that the settings were accepted.
    EXPECT_EQ(world.log().ErrorCount(), 0u);
    world.Step(1, kTemplateFrame);

    auto* button = root->FindChild("Close")->GetComponent<engine::UIButton>();
    // Close is a direct child of the root, but CloseIcon sits one level deeper, hence the two
    // different lookups.
    EXPECT_EQ(button->tweenTarget.get(), root->FindInChildren("CloseIcon"));
    // Exact comparison works because the double 0.9 from the JSON, narrowed to float, is the same
    // number as 0.9f.
    EXPECT_EQ(button->pressScale, 0.9f);
    auto* scroll = root->FindChild("List")->GetComponent<engine::UIScrollView>();
    EXPECT_EQ(scroll->contentPivot, engine::Pivot::Top);
    EXPECT_EQ(scroll->dampenStrength, 6);
    GameObject* grid = root->FindInChildren("Grid");
    EXPECT_EQ(grid->GetComponent<engine::UIGrid>()->sorting, engine::UIGrid::Sorting::Alphabetic);
    // The second row lies one cell below the first: 1 * 100 downwards, relative to the grid and
    // not to the window. Both rows are called "Row", so this checks the arrangement and says
    // nothing about the sorting.
    EXPECT_EQ(grid->children()[1]->transform().localPosition, (Vector3{0, -100}));
    EXPECT_EQ(grid->GetComponent<engine::UICenterOnChild>()->springStrength, 20);
    auto* input = root->FindChild("Email")->GetComponent<engine::UIInput>();
    EXPECT_EQ(input->characterLimit, 40);
    EXPECT_EQ(input->inputType, engine::UIInput::InputType::Email);
    input->SetValue("me@example.com");
    // The text appears in EmailText only if the "label" name was resolved to that object. The 14
    // characters stay well under the limit of 40, so nothing is cut.
    EXPECT_EQ(root->FindInChildren("EmailText")->GetComponent<engine::UILabel>()->text, "me@example.com");
    auto* popup = root->FindChild("Language")->GetComponent<engine::UIPopupList>();
    EXPECT_EQ(popup->items, (std::vector<std::string>{"English", "French"}));
    // "French" is the second item, so a list that merely started on its first item would fail
    // here.
    EXPECT_EQ(popup->value(), "French");
    EXPECT_EQ(popup->itemHeight, 50);
    auto* item = root->FindChild("Dish")->GetComponent<engine::UIDragDropItem>();
    EXPECT_EQ(item->restriction, engine::UIDragDropItem::Restriction::PressAndHold);
    EXPECT_EQ(item->dragRoot.get(), root);
    // The template does not mention this setting, so the component's default must survive.
    EXPECT_FALSE(item->cloneOnDrag);
    auto* table = root->FindChild("Table")->GetComponent<engine::UITable>();
    EXPECT_EQ(table->columns, 3);
    // A two-number array fills x and y, and z stays as in Vector3{4, 6}.
    EXPECT_EQ(table->padding, (Vector3{4, 6}));
    auto* wrap = root->FindChild("Pool")->GetComponent<engine::UIWrapContent>();
    EXPECT_EQ(wrap->itemSize, 120);
    EXPECT_EQ(wrap->minIndex, -39);

    // The rows drag the list they were built in.
    engine::UIEventSystem::PointerDown({0, 150});
    // Moving 50 units up from the press is enough to turn it into a drag along the list's vertical
    // axis.
    engine::UIEventSystem::PointerMove({0, 200});
    EXPECT_TRUE(scroll->isDragging());
    engine::UIEventSystem::PointerUp({0, 200});
}

TEST_F(WidgetTemplateTest, MistakesAreReportedWithTheTemplateName) {
    // There is one mistake of each kind: a word that is not among the setting's choices, and a
    // reference to an object that does not exist in the tree.
    const json tree = {{"name", "W"},
                       {"components",
                        {{{"type", "UIGrid"}, {"arrangement", "Diagonal"}},
                         {{"type", "UIButton"}, {"tweenTarget", "Nowhere"}}}}};
    GameObject* root = Templates::InstantiateJson(tree, "Windows/Broken");
    ASSERT_NE(root, nullptr);  // a wrong setting keeps its default; the window still opens
    // Exactly two errors means one line per mistake, with no follow-up errors caused by the first.
    EXPECT_EQ(world.log().ErrorCount(), 2u);
    EXPECT_TRUE(world.log().Contains("template 'Windows/Broken': unknown value of \"arrangement\": \"Diagonal\""));
    EXPECT_TRUE(world.log().Contains("template 'Windows/Broken': \"tweenTarget\" names no object 'Nowhere'"));
    // The grid is still attached, with its default arrangement in place of the rejected word.
    EXPECT_EQ(root->GetComponent<engine::UIGrid>()->arrangement, engine::UIGrid::Arrangement::Horizontal);
}

TEST_F(WidgetTemplateTest, SubTemplatesBuildInPlaceWithTheChildsOverrides) {
    testing_support::AnimTestResources files;
    // The "template" key leaves out the extension: "SubItems/Badge" is read from
    // SubItems/Badge.json. The file has its own name and position so that the overrides below have
    // something to replace.
    files.Write("SubItems/Badge.json",
                R"({ "name": "Badge", "position": [5, 5], "components": [ { "type": "UISprite", "spriteName": "Star" } ],
                     "children": [ { "name": "Inner" } ] })");
    // This template includes itself, so building it would never end without a limit on nesting.
    files.Write("SubItems/Loop.json", R"({ "name": "Loop", "children": [ { "template": "SubItems/Loop" } ] })");
    // The child overrides only the name and position. The sprite and the Inner child must still
    // come from the file.
    const json tree = {{"name", "Main"},
                       {"children", {{{"template", "SubItems/Badge"}, {"name", "LeftBadge"}, {"position", {-100, 0}}}}}};
    GameObject* root = Templates::InstantiateJson(tree, "Windows/Main");
    ASSERT_NE(root, nullptr);
    // The object is found under the overriding name, not under "Badge" as the file calls it.
    GameObject* badge = root->FindInChildren("LeftBadge");
    ASSERT_NE(badge, nullptr);
    // The override replaces the file's x of 5. Adding the two would give -95.
    EXPECT_FLOAT_EQ(badge->transform().localPosition.x, -100.0f);
    ASSERT_NE(badge->GetComponent<engine::UISprite>(), nullptr);
    EXPECT_EQ(badge->GetComponent<engine::UISprite>()->spriteName, "Star");
    EXPECT_NE(badge->FindInChildren("Inner"), nullptr);

    // A missing file or an endless include fails the whole tree with one line naming it.
    EXPECT_EQ(Templates::InstantiateJson({{"name", "M"}, {"children", {{{"template", "SubItems/None"}}}}}, "Windows/M"), nullptr);
    EXPECT_TRUE(world.log().Contains("sub-template 'SubItems/None'"));
    // Instantiate takes a template path instead of a tree, so the nesting limit is tested here
    // from a file that is itself the root.
    EXPECT_EQ(Templates::Instantiate("SubItems/Loop"), nullptr);
    EXPECT_TRUE(world.log().Contains("nested too deep"));
}

}  // namespace
