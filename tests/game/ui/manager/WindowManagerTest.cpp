// The window manager through GameUIUtils: layers, depths and sorting orders, input blockers,
// sounds, hide and re-show, close and destruction, and requests that are dropped.
#include "WindowTestFixture.h"

#include "engine/audio/Audio.h"
#include "engine/core/GameObject.h"
#include "engine/ui/BoxCollider.h"
#include "engine/ui/UIEventSystem.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UISprite.h"
#include "game/core/message/MessageManager.h"
#include "game/ui/facade/GameUIUtils.h"
#include "game/ui/manager/GameUtility.h"
#include "game/ui/manager/UICenterMasterManager.h"

#include <gtest/gtest.h>

using engine::GameObject;
using nlohmann::json;
using ui_test::ProbeWindow;

namespace {

// Writes small window templates as resources, has GameUIUtils show, hide or close them, and
// compares the manager's state with the counters that ProbeWindow keeps. A template must be
// written before the first show of its window, which loads it within the call. Hiding keeps the
// instance for the next show, while closing destroys it and the next show loads a new one. Fades
// and the removal of destroyed objects need frames, so the tests step the world by exact
// sixteenths of a second and check what holds before and after. Sounds and bus messages are
// counted separately, because they also occur where no window opens.
constexpr double kManagerFrame = 1.0 / 16.0;  // binary-exact frame time

// The id serves both as the object's name and as the window's own ID. The panel starts at depth 0
// and sorting order 0, so whatever a test later finds there was assigned by the manager.
json WindowTemplate(const std::string& id, const std::string& type, const std::string& collider, bool closeAnim = false,
                    json extra = json::object(), json children = json::array()) {
    json window = {{"type", "ProbeWindow"}, {"_WindowID", id}, {"_WindowType", type},
                   {"_ColliderMode", collider}, {"CloseWindowAnima", closeAnim}};
    // Fields in extra win over the ones above: an extra _WindowType would replace the type
    // argument.
    window.update(extra);
    json kids = {{{"name", "Content"}, {"components", {{{"type", "UISprite"}, {"spriteName", "Panel"}, {"width", 600}, {"height", 400}}}}}};
    for (const auto& child : children) kids.push_back(child);
    return {{"name", id}, {"layer", 5},
            {"components", {{{"type", "UIPanel"}, {"depth", 0}, {"sortingOrder", 0}}, window}},
            {"children", kids}};
}

class WindowManagerTest : public ui_test::UiFixture {
protected:
    UICenterMasterManager& manager() { return UICenterMasterManager::Instance(); }
    // Null when the manager holds no such window, for instance after a close.
    ProbeWindow* Window(WindowID id) { return manager().GetGameWindowScript<ProbeWindow>(id); }
    // Dereferences the window, so use it only for one that is loaded.
    engine::UIPanel* Panel(WindowID id) { return Window(id)->gameObject().GetComponent<engine::UIPanel>(); }
};

TEST_F(WindowManagerTest, LayerRootsHangUnderOneSurvivingUIRoot) {
    UICenterMasterManager& m = manager();
    ASSERT_NE(m.UIRoot(), nullptr);
    EXPECT_NE(m.UIRoot()->GetComponent<engine::UIRoot>(), nullptr);
    EXPECT_TRUE(m.UIRoot()->dontDestroyOnLoad());
    // The order of the children, not only their names, is compared below.
    const std::vector<std::string> expected = {"UIFixedWidowRoot", "UIPopUpWindowRoot", "UINormalWindowRoot"};
    ASSERT_EQ(m.UIRoot()->children().size(), 3u);
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(m.UIRoot()->children()[i]->name, expected[i]);
        EXPECT_EQ(m.UIRoot()->children()[i]->layer, UICenterMasterManager::UI_LAYER);
    }
    EXPECT_EQ(m.GetTargetRoot(UIWindowType::Normal), m.UINormalWindowRoot());
    // The value 7 matches no layer; the manager then answers with the UIRoot itself, not with
    // null.
    EXPECT_EQ(m.GetTargetRoot(static_cast<UIWindowType>(7)), m.UIRoot());
    EXPECT_EQ(&UICenterMasterManager::Instance(), &m);
    EXPECT_EQ(m.managedWindowIds().size(), 28u);
    // Pins the position as well as the count: Loading must stay at index 7 and NetLoadingView at
    // the end.
    EXPECT_EQ(m.managedWindowIds()[7], WindowID::Loading);
    EXPECT_EQ(m.managedWindowIds().back(), WindowID::NetLoadingView);
}

TEST_F(WindowManagerTest, SuccessiveWindowsStackAboveTheirLayer) {
    WriteResource("Windows/ShopView", WindowTemplate("ShopView", "Normal", "None"));
    json twoPanels = WindowTemplate("InvestView", "Normal", "None");
    // A second panel inside the window, one depth above its first, to show that the manager shifts
    // all of a window's panels together.
    twoPanels["children"].push_back({{"name", "Scroll"}, {"components", {{{"type", "UIPanel"}, {"depth", 1}, {"sortingOrder", 0}}}}});
    WriteResource("Windows/InvestView", twoPanels);
    WriteResource("Windows/RewardView", WindowTemplate("RewardView", "PopUp", "None"));
    WriteResource("Windows/HintView", WindowTemplate("HintView", "PopUp", "None"));
    WriteResource("Windows/CheckInView", WindowTemplate("CheckInView", "Fixed", "None"));

    // No frame is stepped in this test: loading, parenting and the assignment of depths are
    // complete when ShowWindow returns.
    GameUIUtils::ShowWindow(WindowID::ShopView);
    ASSERT_NE(Window(WindowID::ShopView), nullptr);
    EXPECT_EQ(Window(WindowID::ShopView)->gameObject().parent(), manager().UINormalWindowRoot());
    EXPECT_EQ(Window(WindowID::ShopView)->gameObject().layer, UICenterMasterManager::UI_LAYER);
    EXPECT_EQ(Window(WindowID::ShopView)->MinDepth(), 2);
    EXPECT_EQ(Panel(WindowID::ShopView)->depth, 2);
    // The window's own panel (order 0) is already on the layer: 0 + 20.
    EXPECT_EQ(Window(WindowID::ShopView)->MinSortOrder(), 20);
    EXPECT_EQ(Panel(WindowID::ShopView)->sortingOrder, 20);

    GameUIUtils::ShowWindow(WindowID::InvestView);
    ProbeWindow* invest = Window(WindowID::InvestView);
    // ShopView's highest panel depth is 2, so this window starts at 3. Its inner panel keeps its
    // distance: 1 + 3 = 4.
    EXPECT_EQ(invest->MinDepth(), 3);
    EXPECT_EQ(Panel(WindowID::InvestView)->depth, 3);
    EXPECT_EQ(invest->gameObject().FindChild("Scroll")->GetComponent<engine::UIPanel>()->depth, 4);
    // One step of 20 above ShopView's order: 20 + 20 = 40.
    EXPECT_EQ(invest->MinSortOrder(), 40);
    EXPECT_EQ(Panel(WindowID::InvestView)->sortingOrder, 40);

    GameUIUtils::ShowWindow(WindowID::RewardView);
    // The first window on a layer starts at that layer's base; the two windows already open on the
    // Normal layer do not push it up.
    EXPECT_EQ(Window(WindowID::RewardView)->MinDepth(), UICenterMasterManager::popUpWindowDepth);
    EXPECT_EQ(Window(WindowID::RewardView)->MinSortOrder(), UICenterMasterManager::popUpWindowSort);
    GameUIUtils::ShowWindow(WindowID::CheckInView);
    EXPECT_EQ(Window(WindowID::CheckInView)->MinDepth(), UICenterMasterManager::fixedWindowDepth);
    EXPECT_EQ(Window(WindowID::CheckInView)->MinSortOrder(), UICenterMasterManager::fixedWindowSort);

    // Another pop-up over one whose highest panel depth is 160.
    Panel(WindowID::RewardView)->depth = 160;
    GameUIUtils::ShowWindow(WindowID::HintView);
    // Counted from the highest panel depth in use at this moment, 160 + 1, so a depth changed
    // after the show is respected.
    EXPECT_EQ(Window(WindowID::HintView)->MinDepth(), 161);
    EXPECT_EQ(Panel(WindowID::HintView)->depth, 161);
    // For the sorting order only the distance is fixed: at least one full step of 20 above the
    // pop-up below.
    EXPECT_GE(Panel(WindowID::HintView)->sortingOrder, Panel(WindowID::RewardView)->sortingOrder + 20);
}

TEST_F(WindowManagerTest, ColliderModesBlockInputBelowTheWindow) {
    struct Case {
        WindowID id;
        const char* name;
        const char* mode;
        bool expectBg;
        bool visible;
    };
    // None adds no blocker, Normal adds one that draws nothing, and WithBg adds one with a dark
    // sprite.
    const Case cases[] = {
        {WindowID::ShopView, "ShopView", "None", false, false},
        {WindowID::InvestView, "InvestView", "Normal", true, false},
        {WindowID::TaskView, "TaskView", "WithBg", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteResource(std::string("Windows/") + c.name, WindowTemplate(c.name, "Normal", c.mode));
        // Something below every window that would take a touch.
        GameObject& below = GameObject::Create("BoardButton", manager().UIRoot());
        below.AddComponent<engine::UIPanel>();
        below.AddComponent<engine::UIWidget>().width = 50;
        below.AddComponent<engine::BoxCollider>().size = {50, 50, 0};

        GameUIUtils::ShowWindow(c.id);
        ProbeWindow* window = Window(c.id);
        ASSERT_NE(window, nullptr);
        GameObject* bg = GameUtility::FindDeepChild(&window->gameObject(), GameUtility::WINDOW_COLLIDER_BG);
        if (!c.expectBg) {
            EXPECT_EQ(bg, nullptr);
            EXPECT_EQ(window->addedBg, 0);
            // The button covers only a 50 by 50 square at the centre, so a touch at height 700
            // finds nothing while one at the centre goes through to it.
            EXPECT_EQ(engine::UIEventSystem::Raycast({0, 700, 0}), nullptr);
            EXPECT_EQ(engine::UIEventSystem::Raycast({0, 0, 0}), &below);
        } else {
            ASSERT_NE(bg, nullptr);
            EXPECT_EQ(window->addedBg, 1);
            EXPECT_EQ(window->colliderBg, bg);
            // The blocker is not a direct child of the window: it sits inside a holder named
            // WINDOW_BG, which the hide test counts.
            EXPECT_EQ(bg->parent()->name, GameUtility::WINDOW_BG);
            auto* widget = bg->GetComponent<engine::UIWidget>();
            ASSERT_NE(widget, nullptr);
            // Negative, so that it lies behind the content, whose widgets would otherwise be
            // covered by it.
            EXPECT_EQ(widget->depth, -5);
            EXPECT_FLOAT_EQ(widget->alpha, 0.6f);
            // One and a half times the visible width, rounded: a width of 720 would give 1080. The
            // blocker thus reaches past the edges of the screen.
            EXPECT_EQ(widget->width, static_cast<int>(std::lround(engine::UIRoot::VisibleWidth() * 1.5f)));
            EXPECT_EQ(widget->height, static_cast<int>(std::lround(engine::UIRoot::VisibleHeight() * 1.5f)));
            // A null result means a plain UIWidget: it takes touches but has no sprite to draw.
            auto* sprite = dynamic_cast<engine::UISprite*>(widget);
            EXPECT_EQ(sprite != nullptr, c.visible);
            if (sprite) {
                EXPECT_EQ(sprite->spriteName, "Mask02");
                EXPECT_EQ(sprite->atlas, "Game");
            }
            // It takes every touch that reaches it, also far outside the window's content.
            EXPECT_EQ(engine::UIEventSystem::Raycast({0, 0, 0}), bg);
            // The content is 600 by 400, so this point lies well outside it and only the blocker
            // can answer.
            EXPECT_EQ(engine::UIEventSystem::Raycast({500, 900, 0}), bg);
        }
        GameUIUtils::CloseWindow(c.id);
        GameObject::Destroy(below);
        // Destroyed objects leave at the end of a frame; without this step the next case could
        // still hit the old window or button.
        world.Step(1, kManagerFrame);
    }
}

TEST_F(WindowManagerTest, OpenAndCloseSoundsFollowTheWindowLists) {
    struct Case {
        WindowID id;
        const char* name;
        bool openSound;
        bool closeSound;
    };
    const Case cases[] = {
        {WindowID::RewardView, "RewardView", true, true},
        {WindowID::OfflineView, "OfflineView", false, true},
        {WindowID::HintView, "HintView", false, false},
        {WindowID::MainView, "MainView", false, false},
        {WindowID::CurrencyAnimView, "CurrencyAnimView", false, false},
        {WindowID::Loading, "Loading", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The loading window's resource is called LoadingView, while its object and ID are called
        // Loading.
        const std::string path = c.id == WindowID::Loading ? "Windows/LoadingView" : std::string("Windows/") + c.name;
        WriteResource(path, WindowTemplate(c.name, "PopUp", "None"));
        // Counts add up over the run, so each case starts from zero.
        engine::Audio::ClearPlayed();
        GameUIUtils::ShowWindow(c.id);
        ASSERT_TRUE(GameUIUtils::HasShowWindow(c.id));
        // Four frames are 0.25 s, which leaves time for a sound that is played a little later than
        // the call.
        world.Step(4, kManagerFrame);
        GameUIUtils::CloseWindow(c.id);
        world.Step(4, kManagerFrame);
        EXPECT_EQ(engine::Audio::PlayCount("OpenWindow"), c.openSound ? 1u : 0u);
        EXPECT_EQ(engine::Audio::PlayCount("CloseWindow"), c.closeSound ? 1u : 0u);
        // Closing a window that is not shown does nothing, not even a sound.
        GameUIUtils::CloseWindow(c.id);
        EXPECT_EQ(engine::Audio::PlayCount("CloseWindow"), c.closeSound ? 1u : 0u);
    }
}

TEST_F(WindowManagerTest, ShowingAShownWindowOnlyRepeatsSoundAndMessage) {
    WriteResource("Windows/RewardView", WindowTemplate("RewardView", "PopUp", "None"));
    int shows = 0;
    int lastId = -1;
    const int key = 0;
    // The callback writes to local variables by reference, so it has to be removed from the
    // manager before the test returns, as the last line does.
    auto listener = Message::MessageDelegate::Make(this, &key, [&](const Message::MessageBody& body) {
        ++shows;
        lastId = static_cast<int>(body.Get<WindowID>(0));
    });
    Message::MessageManager::Instance().RegisterMessage(Message::MessageName::OnWindowShow, listener);
    auto context = std::make_shared<BaseWindowContextData>();
    GameUIUtils::ShowWindow(WindowID::RewardView, context);
    ProbeWindow* first = Window(WindowID::RewardView);
    world.Step(4, kManagerFrame);
    // Comes without a context on purpose: the one from the first show must not be replaced by
    // null.
    GameUIUtils::ShowWindow(WindowID::RewardView);
    EXPECT_EQ(Window(WindowID::RewardView), first);
    // Neither hook runs for a window that is already on screen, although the message and the sound
    // below count two.
    EXPECT_EQ(first->shown, 1);
    EXPECT_EQ(first->reShown, 0);
    EXPECT_EQ(first->lastContext, context);
    EXPECT_EQ(shows, 2);
    EXPECT_EQ(lastId, static_cast<int>(WindowID::RewardView));
    EXPECT_EQ(engine::Audio::PlayCount("OpenWindow"), 2u);
    Message::MessageManager::Instance().RemoveMessageListener(Message::MessageName::OnWindowShow, listener);
}

TEST_F(WindowManagerTest, HideThenShowReusesTheInstance) {
    // The closing animation is switched on because hiding uses the same fade.
    WriteResource("Windows/RewardView", WindowTemplate("RewardView", "PopUp", "WithBg", true));
    GameUIUtils::ShowWindow(WindowID::RewardView);
    ProbeWindow* window = Window(WindowID::RewardView);
    world.Step(2, kManagerFrame);
    EXPECT_EQ(window->started, 1);
    const int updatesWhileShown = window->updates;
    EXPECT_GT(updatesWhileShown, 0);

    EXPECT_TRUE(manager().HideWindow(WindowID::RewardView));
    // The manager drops the window from its shown ones at once, while the window itself counts as
    // shown until its fade ends.
    EXPECT_FALSE(GameUIUtils::HasShowWindow(WindowID::RewardView));
    EXPECT_TRUE(window->IsShown());  // until the fade has finished
    world.Step(4, kManagerFrame);           // 0.25 s: the 0.2 s fade is over
    EXPECT_FALSE(window->IsShown());
    EXPECT_FALSE(window->gameObject().activeSelf());
    // The fade ran down to 0 and the alpha is put back afterwards; otherwise the next show would
    // bring up an invisible window.
    EXPECT_FLOAT_EQ(Panel(WindowID::RewardView)->alpha, 1.0f);
    const int updatesAfterHide = window->updates;
    world.Step(2, kManagerFrame);
    // An inactive object gets no updates, so the count stands still.
    EXPECT_EQ(window->updates, updatesAfterHide);
    EXPECT_FALSE(manager().HideWindow(WindowID::RewardView));  // not shown

    GameUIUtils::ShowWindow(WindowID::RewardView);
    EXPECT_EQ(Window(WindowID::RewardView), window);
    EXPECT_TRUE(window->gameObject().activeSelf());
    EXPECT_EQ(window->created, 1);
    EXPECT_EQ(window->shown, 1);
    // The second show takes the re-show path: the counts for creating and first showing stay at 1.
    EXPECT_EQ(window->reShown, 1);
    EXPECT_EQ(window->resets, 1);  // only when it was loaded
    // The blocker is found again, not made twice.
    int backgrounds = 0;
    for (const auto& child : window->gameObject().children()) backgrounds += child->name == GameUtility::WINDOW_BG ? 1 : 0;
    EXPECT_EQ(backgrounds, 1);
    // A window hidden and shown again still hears its messages.
    Message::MessageManager::Instance().SendMessage(Message::MessageName::ChangeLanguageAction);
    // Exactly one: showing it again did not register a second listener, which would have counted
    // this message twice.
    EXPECT_EQ(window->messages, 1);
}

TEST_F(WindowManagerTest, CloseWithoutAnimationDestroysInTheSameFrame) {
    WriteResource("Windows/ShopView", WindowTemplate("ShopView", "Normal", "None", false));
    GameUIUtils::ShowWindow(WindowID::ShopView);
    // A weak reference turns empty when the object is freed, so the test can ask about it
    // afterwards; a plain pointer would dangle.
    engine::WeakRef<ProbeWindow> window(Window(WindowID::ShopView));
    world.Step(1, kManagerFrame);
    Message::MessageManager::Instance().SendMessage(Message::MessageName::ChangeLanguageAction);
    // A static count, readable even when the window that received the message is gone.
    EXPECT_EQ(ProbeWindow::messagesSeen, 1);

    GameUIUtils::CloseWindow(WindowID::ShopView);
    // The object is marked as destroyed and its hook has run, but the memory lasts until the end
    // of the frame, so these checks can still use it.
    ASSERT_TRUE(window);
    EXPECT_EQ(window->destroyed, 1);
    EXPECT_TRUE(window->gameObject().isDestroyed());
    EXPECT_FALSE(GameUIUtils::HasShowWindow(WindowID::ShopView));
    EXPECT_EQ(manager().GetGameWindow(WindowID::ShopView), nullptr);
    world.Step(1, kManagerFrame);
    EXPECT_FALSE(window);
    EXPECT_EQ(GameObject::Find("ShopView"), nullptr);

    // A message posted after the destruction does not reach it.
    Message::MessageManager::Instance().SendMessage(Message::MessageName::ChangeLanguageAction);
    EXPECT_EQ(ProbeWindow::messagesSeen, 1);
    // No listener at all is left: the window was the only one and gave up its registration when it
    // was destroyed.
    EXPECT_EQ(Message::MessageManager::Instance().ListenerCount(Message::MessageName::ChangeLanguageAction), 0u);

    // The next show makes a fresh instance.
    GameUIUtils::ShowWindow(WindowID::ShopView);
    ASSERT_NE(Window(WindowID::ShopView), nullptr);
    EXPECT_EQ(Window(WindowID::ShopView)->shown, 1);
}

TEST_F(WindowManagerTest, CloseWithAnimationFadesForAFifthOfASecond) {
    WriteResource("Windows/RewardView", WindowTemplate("RewardView", "PopUp", "WithBg", true));
    GameUIUtils::ShowWindow(WindowID::RewardView);
    engine::WeakRef<ProbeWindow> window(Window(WindowID::RewardView));
    // Taken before the close, because afterwards the manager no longer finds the window and Panel
    // would dereference null.
    engine::WeakRef<engine::UIPanel> panel(Panel(WindowID::RewardView));
    world.Step(1, kManagerFrame);

    GameUIUtils::CloseWindow(WindowID::RewardView);
    EXPECT_FALSE(GameUIUtils::HasShowWindow(WindowID::RewardView));
    world.Step(2, kManagerFrame);  // 0.125 s
    ASSERT_TRUE(window);
    // The fade is linear over 0.2 s: after 0.125 s the alpha is 1 - 0.625 = 0.375.
    EXPECT_NEAR(panel->alpha, 1.0f - 0.125f / 0.2f, 1e-5f);
    EXPECT_EQ(window->destroyed, 0);

    // Shown again while the old one is still fading: a fresh instance.
    GameUIUtils::ShowWindow(WindowID::RewardView);
    ProbeWindow* fresh = Window(WindowID::RewardView);
    ASSERT_NE(fresh, nullptr);
    EXPECT_NE(fresh, window.get());

    // 0.1875 s is just short of 0.2 s, so the old window must still exist.
    world.Step(1, kManagerFrame);  // 0.1875 s
    EXPECT_TRUE(window);
    world.Step(1, kManagerFrame);  // 0.25 s: the fade finished and the object went at the end of the frame
    EXPECT_FALSE(window);
    // Both windows had the same ID; the end of the old one must not remove the new one from the
    // manager.
    EXPECT_EQ(Window(WindowID::RewardView), fresh);
    EXPECT_TRUE(GameUIUtils::HasShowWindow(WindowID::RewardView));
}

TEST_F(WindowManagerTest, DroppedRequestsLeaveNothingBehindButStillAnnounce) {
    // Named RateUsView but stored under SettingView's path, so the ID in the template contradicts
    // the one requested.
    json wrongId = WindowTemplate("RateUsView", "Normal", "None");
    WriteResource("Windows/SettingView", wrongId);
    // Takes the resource away, so that the load has nothing to find.
    RemoveResource("Windows/RaffleView");
    int shows = 0;
    const int key = 0;
    auto listener = Message::MessageDelegate::Make(this, &key, [&](const Message::MessageBody&) { ++shows; });
    Message::MessageManager::Instance().RegisterMessage(Message::MessageName::OnWindowShow, listener);

    GameUIUtils::ShowWindow(WindowID::SettingView);          // template carries another ID
    GameUIUtils::ShowWindow(WindowID::RaffleView);           // no template
    GameUIUtils::ShowWindow(static_cast<WindowID>(3));       // no path at all
    GameUIUtils::ShowWindow(WindowID::Invaild);
    // One frame, so that an object already marked as destroyed has left before the search by name
    // below.
    world.Step(1, kManagerFrame);
    // Each of the four requests sends its message although no window opened, so a listener cannot
    // take the message as proof of one.
    EXPECT_EQ(shows, 4);
    EXPECT_EQ(manager().loadedWindowCount(), 0u);
    EXPECT_EQ(manager().shownWindowCount(), 0u);
    EXPECT_EQ(GameObject::Find("RateUsView"), nullptr);
    Message::MessageManager::Instance().RemoveMessageListener(Message::MessageName::OnWindowShow, listener);
}

TEST_F(WindowManagerTest, UnsetWindowIdLogsEachRead) {
    GameObject& object = GameObject::Create("Stray");
    // Added in code and not from a template, so nothing sets its ID.
    auto& window = object.AddComponent<ProbeWindow>();
    // The count below covers the whole log, so lines from the setup have to go first.
    world.log().Clear();
    EXPECT_EQ(window.ID(), WindowID::Invaild);
    EXPECT_EQ(window.ID(), WindowID::Invaild);
    // Two reads, two lines: the warning is repeated and not limited to the first read.
    EXPECT_EQ(world.log().Count("window id is 0"), 2u);
}

}  // namespace
