// The game played from the keyboard alone, through the engine's event system: Tab walks the
// focus over what a tap would reach, Enter presses it. A dish bought, two merged by selecting
// them, and every window the main view opens used and closed without the pointer.
#include "BoardHelpers.h"
#include "FeatureWindowTest.h"
#include "Input.h"

#include "engine/core/GameObject.h"
#include "engine/ui/UIEventSystem.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/widgets/UIPopupList.h"
#include "game/economy/MoneyDataManager.h"
#include "game/app/boot/GameApp.h"
#include "game/app/preview/WindowPreview.h"
#include "game/config/BaseConfigManager.h"
#include "game/features/board/DragDropFoodItem.h"
#include "game/features/board/Plate.h"
#include "game/features/board/PlatesViewManager.h"
#include "game/features/board/QuickBuyBtn.h"
#include "game/features/board/StaticFood.h"
#include "game/features/shop/ShopView.h"
#include "game/persistence/LocalPrefsManager.h"
#include "game/ui/base/FocusRing.h"
#include "game/ui/base/UIWindowBase.h"
#include "game/ui/facade/GameUIUtils.h"
#include "game/ui/manager/UICenterMasterManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using engine::GameObject;
using engine::UIEventSystem;
using testing_support::LevelOn;
using testing_support::Registry;
using testing_support::TabTo;

// Every test here boots a world at some player level, moves the focus with TabTo and sends its
// keys through Press, then looks at the board or the window manager to see what the keys did.
// Pointer input appears just once, at the end of the buying test, to show that it hides the focus
// ring.
class KeyboardPlayTest : public testing_support::FeatureWindowTest {
protected:
    void Press(int key) { testing_support::PressKey(world, key, kFrame); }
    // The sprite's object is returned, not the plate's, because that is what TabTo has to land on
    // to select a dish. Nothing on the way is checked for null, so the board must be loaded first.
    GameObject* Dish(int pos) {
        auto* plates = GameObject::Find("Board")->GetComponent<PlatesViewManager>();
        return &plates->PlateAt(pos)->GetComponent<Plate>()->_StaticFood->_FoodSprite->gameObject();
    }
    // The walk starts at the object itself, so a window counts as inside itself. A null object
    // gives false.
    static bool Inside(const GameObject* object, const GameObject* ancestor) {
        for (const GameObject* o = object; o; o = o->parent()) {
            if (o == ancestor) return true;
        }
        return false;
    }
    // A ring object that cannot be found counts as not shown, so a check for no ring also holds
    // before one has been created.
    static bool RingShown() {
        GameObject* ring = GameObject::Find("FocusRing");
        return ring && ring->GetComponent<FocusRing>()->IsShown();
    }
};

TEST_F(KeyboardPlayTest, BuysTwoDishesAndMergesThemBySelection) {
    BootAtLevel(5);
    // Enough money for both purchases, so a missing dish cannot be put down to the price.
    Registry().MoneyDataManager()->AddMoney(BigNumber(100000));
    EXPECT_FALSE(RingShown()) << "no ring before the keyboard is used";
    auto* buy = GameObject::Find("QuickBuyBtn")->GetComponent<QuickBuyBtn>();
    ASSERT_TRUE(TabTo(world, buy->_QuickBuyContent, kFrame, "the quick-buy button"));
    EXPECT_TRUE(RingShown());
    // Read before the first press, so both dishes are compared with what was on offer then,
    // whatever the button offers afterwards.
    const int level = buy->quickBuyHandler()->CurrentQuickBuyLevel();
    // Enter and Space must each buy one dish, with the focus staying on the button in between.
    Press(UIEventSystem::KeyEnter);
    Press(UIEventSystem::KeySpace);
    world.StepSeconds(7, kFrame);  // any delivery box opens by itself
    std::vector<int> filled;
    // Positions are collected in rising order, so filled[0] is the lower plate and filled[1] the
    // higher one.
    for (int pos = 0; pos < 15; ++pos) {
        if (LevelOn(pos) > 0) filled.push_back(pos);
    }
    // This has to stop the test, not just fail it: the lines below index both entries.
    ASSERT_EQ(filled.size(), 2u);
    ASSERT_EQ(LevelOn(filled[0]), level);
    ASSERT_EQ(LevelOn(filled[1]), level);

    ASSERT_TRUE(TabTo(world, Dish(filled[0]), kFrame, "the first dish"));
    // The first press only selects. Pressing a second dish of the same level then merges the two
    // onto the second plate: two dishes of level 1 on plates 0 and 1 would leave plate 0 empty and
    // plate 1 at level 2.
    Press(UIEventSystem::KeyEnter);
    ASSERT_NE(DragDropFoodItem::Selected(), nullptr);
    ASSERT_TRUE(TabTo(world, Dish(filled[1]), kFrame, "the second dish"));
    Press(UIEventSystem::KeyEnter);
    world.StepSeconds(1.5, kFrame);
    EXPECT_EQ(LevelOn(filled[0]), 0);
    EXPECT_EQ(LevelOn(filled[1]), level + 1);
    EXPECT_EQ(DragDropFoodItem::Selected(), nullptr);
    testing_support::ExpectFreePlatesMatchBoard();

    // The pointer takes over: the ring goes away.
    testing_support::TapAt({450, -900, 0});
    // The ring is read one frame after the tap, so it has had an update in which to hide.
    world.Step(1, kFrame);
    EXPECT_FALSE(RingShown());
}

TEST_F(KeyboardPlayTest, TheArrowsWalkThePlatesAsTheyStand) {
    BootAtLevel(5);
    auto* plates = GameObject::Find("Board")->GetComponent<PlatesViewManager>();
    // Looks the plate up anew on each call, and gives the background's object since that is the
    // focus stop compared below.
    auto bg = [&](int pos) { return &plates->PlateAt(pos)->GetComponent<Plate>()->_PlateBg->gameObject(); };
    // Plate 7 is 2 * 3 + 1, the middle of the third row, so it has a neighbour on all four sides.
    ASSERT_TRUE(TabTo(world, bg(7), kFrame, "plate 7"));
    // Plates stand three in a row, numbered from the top left.
    const std::vector<std::pair<int, int>> moves = {
        {UIEventSystem::KeyRight, 8}, {UIEventSystem::KeyDown, 11}, {UIEventSystem::KeyLeft, 10}, {UIEventSystem::KeyUp, 7}};
    // The moves form a loop: 7 + 1 = 8, 8 + 3 = 11, 11 - 1 = 10, 10 - 3 = 7. Each starts where the
    // last one ended, so their order matters, and the focus is back on plate 7 for the Tab check.
    for (const auto& [key, pos] : moves) {
        Press(key);
        EXPECT_EQ(UIEventSystem::focusedObject(), bg(pos)) << "expected plate " << pos;
    }
    // Which stop comes before plate 7 is left open; it only has to be another one from which Tab
    // returns.
    Press(UIEventSystem::KeyBackTab);
    EXPECT_NE(UIEventSystem::focusedObject(), bg(7));
    Press(UIEventSystem::KeyTab);
    EXPECT_EQ(UIEventSystem::focusedObject(), bg(7)) << "Shift+Tab and Tab are one step each way";
}

TEST_F(KeyboardPlayTest, EveryWindowOfTheMainViewOpensAndClosesFromTheKeyboard) {
    BootAtLevel(30);
    auto& manager = UICenterMasterManager::Instance();
    const std::vector<std::string> buttons = {"SettingBtn", "MysteriousBoxBtn", "BonusBtn", "SpinBtn",
                                              "InvestBtn",  "TaskBtn", "MilestonBtn",      "ShopBtn",  "RedeemBtn"};
    std::vector<std::string> notOffered;
    for (const std::string& name : buttons) {
        SCOPED_TRACE(name);
        GameObject* button = GameObject::Find(name);
        // A missing button and a hidden one are noted alike, and the exact list is compared at the
        // end, so a button that vanishes cannot be skipped unnoticed.
        if (!button || !button->activeInHierarchy()) {
            notOffered.push_back(name);
            continue;
        }
        ASSERT_TRUE(TabTo(world, button, kFrame, name));
        Press(UIEventSystem::KeyEnter);
        Settle();
        const WindowID top = manager.GetCurrentShownWindow();
        ASSERT_NE(top, WindowID::MainView) << name << " opened nothing";
        UIWindowBase* window = manager.ShownWindow(top);
        ASSERT_NE(window, nullptr);
        // The focus stays on the top window: nothing of the main view under it is a stop.
        const auto stops = UIEventSystem::FocusStops();
        // Without this an empty list would let the loop below pass having checked nothing.
        ASSERT_FALSE(stops.empty());
        for (GameObject* stop : stops) EXPECT_TRUE(Inside(stop, &window->gameObject())) << stop->name;
        GameObject* close = window->gameObject().FindInChildren(GameUIUtils::CLOSE_BUTTON);
        ASSERT_TRUE(TabTo(world, close, kFrame, "the close button"));
        // The window was opened with Enter and is closed with Space, so both keys are tried on
        // buttons.
        Press(UIEventSystem::KeySpace);
        Settle();
        EXPECT_FALSE(GameUIUtils::HasShowWindow(top)) << name << "'s window stayed";
    }
    // Only the buttons a login's switches bring out stay hidden offline.
    EXPECT_EQ(notOffered, (std::vector<std::string>{"MysteriousBoxBtn", "RedeemBtn"}));
}

TEST_F(KeyboardPlayTest, DownAtTheFoldScrollsTheShopToItsLaterRows) {
    // The level is taken from the config, so the shop button is unlocked even if that setting
    // changes.
    BootAtLevel(BaseConfigManager::Instance().ShopBtnUnlockLevel(), [] { LocalPrefsManager::Instance().SetMaxFoodLevel(10); });
    ASSERT_TRUE(TabTo(world, Named("ShopBtn"), kFrame, "the shop button"));
    Press(UIEventSystem::KeyEnter);
    Settle();
    ASSERT_TRUE(Shown(WindowID::ShopView));
    GameObject* scroll = testing_support::FindInWindow(WindowID::ShopView, ShopView::SCROLL_VIEW);
    ASSERT_NE(scroll, nullptr);
    // The starting height is the reference for both directions: scrolling down raises the
    // content's y, and coming back must return it to within 1 unit.
    const float topY = scroll->transform().localPosition.y;
    Press(UIEventSystem::KeyTab);
    for (int i = 0; i < 40; ++i) Press(UIEventSystem::KeyDown);
    world.StepSeconds(0.3, kFrame);
    EXPECT_GT(scroll->transform().localPosition.y, topY + 100) << "the list stayed at its top";
    EXPECT_NE(UIEventSystem::focusedObject(), nullptr) << "the focus was lost on the way down";
    // Twenty more presses than on the way down, so the top is reached with some to spare.
    for (int i = 0; i < 60; ++i) Press(UIEventSystem::KeyUp);
    world.StepSeconds(0.3, kFrame);
    EXPECT_NEAR(scroll->transform().localPosition.y, topY, 1) << "Up brings the list back to its top";
}

TEST_F(KeyboardPlayTest, TheLanguageListOpensAndChoosesFromTheKeyboard) {
    BootAtLevel(5);
    ASSERT_TRUE(TabTo(world, Named("SettingBtn"), kFrame, "the settings button"));
    Press(UIEventSystem::KeyEnter);
    Settle();
    ASSERT_TRUE(Shown(WindowID::SettingView));
    engine::UIPopupList* list = nullptr;
    // Searching the focus stops, not the window's children, makes this also a test that the list
    // can take the focus.
    for (GameObject* stop : UIEventSystem::FocusStops()) {
        if (auto* found = stop->GetComponent<engine::UIPopupList>()) list = found;
    }
    ASSERT_NE(list, nullptr) << "the language list takes no focus";
    const std::string before = list->value();
    ASSERT_TRUE(TabTo(world, &list->gameObject(), kFrame, "the language list"));
    Press(UIEventSystem::KeyEnter);
    ASSERT_TRUE(list->isOpen());
    // Only the open list's rows are stops: the catch-all around them is not.
    const auto rows = UIEventSystem::FocusStops();
    ASSERT_EQ(rows.size(), list->items.size());
    // Tab enters the rows, Down moves one further and Enter chooses. The check on the value needs
    // that row to differ from the language in use at the start.
    Press(UIEventSystem::KeyTab);
    Press(UIEventSystem::KeyDown);
    Press(UIEventSystem::KeyEnter);
    Settle();
    EXPECT_FALSE(list->isOpen());
    EXPECT_NE(list->value(), before) << "the second row down was not chosen";
}

TEST_F(KeyboardPlayTest, EveryShippedWindowIsLeftFromTheKeyboard) {
    BootAtLevel(30);
    auto& manager = UICenterMasterManager::Instance();
    std::vector<std::string> stuck;
    // Counts the windows that really went through the key presses, so a loop that skipped nearly
    // all of them fails at the end.
    int checked = 0;
    for (WindowID id : WindowPreview::ShippedWindows()) {
        if (id == WindowID::MainView) continue;
        WindowPreview::Show(id);
        Settle();
        // A window that is up but not on top is closed here, so it does not lie under the next
        // one.
        if (!Shown(id) || manager.GetCurrentShownWindow() != id) {
            if (Shown(id)) GameUIUtils::CloseWindow(id);
            Settle();
            continue;  // closed itself or opened under another
        }
        UIWindowBase* window = manager.ShownWindow(id);
        const std::string name = window->gameObject().name;
        // These go away by themselves (the network answers, a hint runs out, the guide's step is done).
        const bool closesItself = id == WindowID::Loading || id == WindowID::WaitingView ||
                                  id == WindowID::NetLoadingView || id == WindowID::CurrencyAnimView ||
                                  id == WindowID::HintView || id == WindowID::GuideView;
        if (closesItself) {
            GameUIUtils::CloseWindow(id);
            Settle();
            continue;
        }
        ++checked;
        EXPECT_FALSE(UIEventSystem::FocusStops().empty()) << name << " has nothing the keyboard can press";
        // The back key, else the close button reached by Tab.
        Press(UIEventSystem::KeyEscape);
        Settle();
        if (Shown(id)) {
            GameObject* close = window->gameObject().FindInChildren(GameUIUtils::CLOSE_BUTTON);
            // A close button that Tab cannot reach is no failure yet; the window's other buttons
            // are tried next.
            if (close && TabTo(world, close, kFrame)) {
                Press(UIEventSystem::KeyEnter);
                Settle();
            }
        }
        // A dialog without a way back is left by its own buttons (claim, OK): pressed in turn.
        for (int presses = 0; presses < 6 && Shown(id) && manager.GetCurrentShownWindow() == id; ++presses) {
            // Each round moves one stop on before pressing, so a button that does nothing is not
            // pressed for ever. The limit of six rounds ends the loop for a window that will not
            // go.
            Press(UIEventSystem::KeyTab);
            Press(UIEventSystem::KeyEnter);
            Settle();
        }
        // What it opened on its way out (a reward dialog) is left the same way.
        for (int presses = 0; presses < 6 && manager.GetCurrentShownWindow() != WindowID::MainView; ++presses) {
            Press(UIEventSystem::KeyEscape);
            Press(UIEventSystem::KeyTab);
            Press(UIEventSystem::KeyEnter);
            Settle();
        }
        if (Shown(id)) {
            // Noted and closed by code instead of stopping, so the remaining windows still get
            // their turn and one run names every stuck one.
            stuck.push_back(name);
            GameUIUtils::CloseWindow(id);
            Settle();
        }
    }
    EXPECT_GE(checked, 10);
    // The lambda is called on the spot, and only when the check fails, to join the names into the
    // message.
    EXPECT_TRUE(stuck.empty()) << [&] {
        std::string all;
        for (const auto& n : stuck) all += n + " ";
        return all;
    }();
}

}  // namespace
