// The drop-down list: opening, choosing, closing on a tap outside, and notifications.
#include "Input.h"
#include "TestWorld.h"

#include "engine/core/GameObject.h"
#include "engine/ui/BoxCollider.h"
#include "engine/ui/UIEventSystem.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/widgets/UIButton.h"
#include "engine/ui/widgets/UIPopupList.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using engine::GameObject;
using engine::UIEventSystem;
using engine::UIPopupList;
using engine::Vector3;
using testing_support::TestWorld;

namespace {

// Drives a real pop-up list through simulated taps and checks three things after each: the list's
// own state, the label inside it, and a button lying underneath. The fixture builds the scene and
// runs a frame before each test body starts. The callback it installs records reported values in
// changes, while hudClicks tells whether a tap went through to the button. Where a test checks
// that the hanging list object is gone, it first steps the world once.
constexpr double kPopupFrame = 1.0 / 64;

using testing_support::TapAt;

// A language list (300 x 60 at the origin) in a settings window, and a button of a window drawn
// above it, right where the open list will hang.
class WidgetPopupListTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto& window = GameObject::Create("SettingView");
        window.AddComponent<engine::UIPanel>().depth = 3;
        auto& object = GameObject::Create("Language", &window);
        auto& sprite = object.AddComponent<engine::UISprite>();
        sprite.width = 300;
        sprite.height = 60;
        object.AddComponent<engine::BoxCollider>().FitToWidget();
        auto& text = GameObject::Create("Value", &object);
        // Nothing hands this label to the list, yet the tests expect the chosen text in it, so the
        // list has to find it among its own children.
        label = &text.AddComponent<engine::UILabel>();
        label->depth = 1;
        popup = &object.AddComponent<UIPopupList>();
        popup->items = {"English", "Italy", "German"};
        popup->itemHeight = 64;
        // The false keeps this call silent. The starting value must be one of the items, since the
        // tests expect its row to be highlighted.
        popup->Set("English", false);
        popup->onChange.push_back([this](const std::string& v) {
            changes.push_back(v);
            // current() is sampled inside the callback, because the test wants to know which list
            // is named while the notification is running.
            currentDuringChange = UIPopupList::current();
        });

        auto& above = GameObject::Create("Hud");
        // Sorting order 5 puts this panel above the settings window, whose depth is 3. Only a list
        // that rises above other panels can win the taps aimed at its rows.
        above.AddComponent<engine::UIPanel>().sortingOrder = 5;
        auto& button = GameObject::Create("HudButton", &above);
        // This is the centre of Row(1): -30 - 64 * 1.5 = -126. If itemHeight or the list's height
        // changes, this position and Row() must change with it.
        button.transform().localPosition = {0, -126};
        button.AddComponent<engine::UISprite>().width = 300;
        button.AddComponent<engine::BoxCollider>().FitToWidget();
        button.AddComponent<engine::UIButton>().onClick.push_back([this] { ++hudClicks; });
        world.Step(1, kPopupFrame);
    }

    // Rows hang under the list's bottom edge (y = -30), 64 units each.
    static Vector3 Row(int i) { return {0, -30 - 64 * (static_cast<float>(i) + 0.5f)}; }

    TestWorld world;
    engine::UILabel* label = nullptr;
    UIPopupList* popup = nullptr;
    std::vector<std::string> changes;
    UIPopupList* currentDuringChange = nullptr;
    int hudClicks = 0;
};

TEST_F(WidgetPopupListTest, TapOpensTheListOnTopAndChoosingARowClosesIt) {
    EXPECT_EQ(label->text, "English");
    TapAt({0, 0});
    ASSERT_TRUE(popup->isOpen());
    GameObject* list = popup->listObject();
    ASSERT_NE(list, nullptr);
    const auto* first = list->FindChild("Item 0")->GetComponent<engine::UILabel>();
    EXPECT_EQ(first->text, "English");
    EXPECT_EQ(first->color, popup->highlightColor);  // the current value stands out
    EXPECT_EQ(list->FindChild("Item 2")->GetComponent<engine::UILabel>()->text, "German");
    world.Step(1, kPopupFrame);

    TapAt(Row(1));  // over the HUD button too: the open list is above every panel
    EXPECT_EQ(changes, std::vector<std::string>{"Italy"});
    EXPECT_EQ(currentDuringChange, popup);
    EXPECT_EQ(popup->value(), "Italy");
    EXPECT_EQ(label->text, "Italy");
    EXPECT_EQ(hudClicks, 0);
    // The list counts as closed straight away, while its object is looked for only after the next
    // step.
    EXPECT_FALSE(popup->isOpen());
    world.Step(1, kPopupFrame);
    EXPECT_EQ(GameObject::Find("Language List"), nullptr);
    TapAt(Row(1));
    EXPECT_EQ(hudClicks, 1);  // with the list gone the button takes taps again
}

TEST_F(WidgetPopupListTest, ATapOutsideOnlyClosesTheList) {
    TapAt({0, 0});
    ASSERT_TRUE(popup->isOpen());
    TapAt({0, 700});
    EXPECT_FALSE(popup->isOpen());
    EXPECT_TRUE(changes.empty());
    EXPECT_EQ(popup->value(), "English");

    // A tap on the list itself while open closes it too, without reopening.
    TapAt({0, 0});
    TapAt({0, 0});
    EXPECT_FALSE(popup->isOpen());
    world.Step(1, kPopupFrame);
    TapAt(Row(1));
    // Exactly one click means that none of the earlier taps reached the button and that the closed
    // list no longer blocks it.
    EXPECT_EQ(hudClicks, 1);
}

TEST_F(WidgetPopupListTest, ChoosingTheCurrentValueOrSettingSilentlyDoesNotNotify) {
    TapAt({0, 0});
    // Row 0 is "English", the value already set, so the choice is no change.
    TapAt(Row(0));
    EXPECT_TRUE(changes.empty());
    popup->Set("German", false);
    EXPECT_TRUE(changes.empty());
    EXPECT_EQ(label->text, "German");
    popup->Set("Italy");
    // One entry proves two things: Set notifies by default, and the silent "German" before it was
    // not reported late.
    EXPECT_EQ(changes, std::vector<std::string>{"Italy"});
    UIPopupList::SetCurrent(popup);
    EXPECT_EQ(UIPopupList::current(), popup);
}

TEST_F(WidgetPopupListTest, DestroyingTheListWhileOpenTakesItsRowsAlong) {
    TapAt({0, 0});
    ASSERT_NE(GameObject::Find("Language List"), nullptr);
    GameObject::Destroy(*GameObject::Find("SettingView"));
    world.Step(1, kPopupFrame);
    // The list object must go with the window it was opened from. From here on popup and label
    // point to destroyed components and must not be used.
    EXPECT_EQ(GameObject::Find("Language List"), nullptr);
    TapAt(Row(1));
    EXPECT_EQ(hudClicks, 1);
}


TEST_F(WidgetPopupListTest, ItemTextsAreShownWhileTheValueStaysTheItem) {
    // Texts pair with items by index, so "Italiano" stands for "Italy" at index 1, and index 2 has
    // no entry.
    popup->itemTexts = {"English", "Italiano"};  // German has none: it shows itself
    popup->RefreshLabel();
    EXPECT_EQ(label->text, "English");
    TapAt({0, 0});
    GameObject* list = popup->listObject();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->FindChild("Item 1")->GetComponent<engine::UILabel>()->text, "Italiano");
    EXPECT_EQ(list->FindChild("Item 2")->GetComponent<engine::UILabel>()->text, "German");
    TapAt(Row(1));
    EXPECT_EQ(changes, std::vector<std::string>{"Italy"});
    EXPECT_EQ(popup->value(), "Italy");
    EXPECT_EQ(label->text, "Italiano");
    // A value that is not among the items has no index to look up and comes back unchanged.
    EXPECT_EQ(popup->TextOf("Klingon"), "Klingon");
}

}  // namespace
