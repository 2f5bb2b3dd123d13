// The back sequence: idle with the game's window settings, and the full rules with a window
// configured for normal navigation that hides the others.
#include "WindowTestFixture.h"

#include "engine/ui/UIEventSystem.h"
#include "game/ui/facade/GameUIUtils.h"
#include "game/ui/manager/GameUtility.h"
#include "game/ui/manager/UICenterMasterManager.h"

#include <gtest/gtest.h>

using nlohmann::json;
using ui_test::ProbeWindow;

namespace {

// The tests show windows through GameUIUtils, then go back through the manager, a close call or
// the Escape key, and read the outcome from the back sequence and the windows' shown state. SetUp
// writes three window templates first, so they exist before anything is shown. Shown state follows
// a call at once, while the objects' active flags are read after frames have run, since a closing
// window may still be fading. The frame length is a power of two, so steps add up without
// rounding: 4 frames make exactly 0.25 s.
constexpr double kNavigationFrame = 1.0 / 16.0;

// Builds a template whose id serves both as the object's name and as _WindowID. The extra keys are
// merged last, so a key given there replaces one set here; with the default empty object the merge
// changes nothing.
json Window(const std::string& id, const std::string& collider, bool closeAnim, json extra = json::object()) {
    json window = {{"type", "ProbeWindow"}, {"_WindowID", id}, {"_WindowType", "Normal"},
                   {"_ColliderMode", collider}, {"CloseWindowAnima", closeAnim}};
    window.update(extra);
    return {{"name", id}, {"components", {{{"type", "UIPanel"}}, window}}};
}

class WindowNavigationTest : public ui_test::UiFixture {
protected:
    void SetUp() override {
        WriteResource("Windows/ShopView", Window("ShopView", "None", false));
        WriteResource("Windows/InvestView", Window("InvestView", "Normal", true));
        // GuideView alone carries the navigation settings. Showing it hides the other two and
        // records them, while showing ShopView or InvestView adds no entry.
        WriteResource("Windows/GuideView", Window("GuideView", "None", false, {{"normalNavigation", true}, {"hideOthers", true}}));
    }
    UICenterMasterManager& manager() { return UICenterMasterManager::Instance(); }
    ProbeWindow* Get(WindowID id) { return manager().GetGameWindowScript<ProbeWindow>(id); }
};

TEST_F(WindowNavigationTest, GameSettingsNeverFillTheBackSequence) {
    GameUIUtils::ShowWindow(WindowID::ShopView);
    GameUIUtils::ShowWindow(WindowID::InvestView);
    world.Step(2, kNavigationFrame);
    EXPECT_TRUE(manager().backSequence().empty());
    // With no entry and no previous window set there is nowhere to go back to, so the call reports
    // false and InvestView stays current.
    EXPECT_FALSE(manager().PopNavigationWindow());
    EXPECT_EQ(manager().GetCurrentShownWindow(), WindowID::InvestView);
    GameUIUtils::CloseWindow(WindowID::ShopView);
    // No frame runs between the close and this check: ShopView's template has CloseWindowAnima
    // false, so the manager drops it at once.
    EXPECT_EQ(manager().GetGameWindow(WindowID::ShopView), nullptr);
}

TEST_F(WindowNavigationTest, NormalNavigationHidesOthersAndGoingBackShowsThemAgain) {
    GameUIUtils::ShowWindow(WindowID::ShopView);
    GameUIUtils::ShowWindow(WindowID::InvestView);
    ProbeWindow* shop = Get(WindowID::ShopView);
    ProbeWindow* invest = Get(WindowID::InvestView);
    // Taken before GuideView hides the two, so the depths after going back can be compared with
    // the ones from the first opening.
    const int shopDepth = shop->MinDepth(), investDepth = invest->MinDepth();
    ASSERT_LT(shopDepth, investDepth);
    world.Step(1, kNavigationFrame);

    GameUIUtils::ShowWindow(WindowID::GuideView);
    ProbeWindow* guide = Get(WindowID::GuideView);
    EXPECT_FALSE(GameUIUtils::HasShowWindow(WindowID::ShopView));
    EXPECT_FALSE(GameUIUtils::HasShowWindow(WindowID::InvestView));
    EXPECT_TRUE(GameUIUtils::HasShowWindow(WindowID::GuideView));
    ASSERT_EQ(manager().backSequence().size(), 1u);
    const NavigationData& entry = manager().backSequence().back();
    EXPECT_EQ(entry.hideTargetWindow.get(), guide);
    // The order counts: the lower window comes first, so showing the targets again in list order
    // would keep ShopView beneath InvestView.
    EXPECT_EQ(entry.backShowTargets, (std::vector<WindowID>{WindowID::ShopView, WindowID::InvestView}));
    EXPECT_EQ(manager().curNavigationWindow(), guide);
    world.Step(4, kNavigationFrame);  // the faded one is hidden too
    EXPECT_FALSE(shop->gameObject().activeSelf());
    EXPECT_FALSE(invest->gameObject().activeSelf());

    // Closing the window that made the entry goes back instead of destroying it.
    GameUIUtils::CloseWindow(WindowID::GuideView);
    EXPECT_TRUE(manager().backSequence().empty());
    // The same pointer shows that GuideView was hidden and kept, so a later show can reuse it.
    EXPECT_EQ(Get(WindowID::GuideView), guide);
    EXPECT_FALSE(GameUIUtils::HasShowWindow(WindowID::GuideView));
    EXPECT_TRUE(GameUIUtils::HasShowWindow(WindowID::ShopView));
    EXPECT_TRUE(GameUIUtils::HasShowWindow(WindowID::InvestView));
    EXPECT_EQ(shop->reShown, 1);
    EXPECT_EQ(invest->reShown, 1);
    // No new depth or collider work.
    EXPECT_EQ(shop->MinDepth(), shopDepth);
    EXPECT_EQ(invest->MinDepth(), investDepth);
    // The background added at the first opening is still the single one; a re-show that ran the
    // opening work again would make this 2.
    EXPECT_EQ(invest->addedBg, 1);
    world.Step(1, kNavigationFrame);
    EXPECT_TRUE(shop->gameObject().activeSelf());
    EXPECT_FALSE(guide->gameObject().activeSelf());
}

TEST_F(WindowNavigationTest, ReturnLogicSwallowsGoingBack) {
    GameUIUtils::ShowWindow(WindowID::ShopView);
    GameUIUtils::ShowWindow(WindowID::GuideView);
    Get(WindowID::GuideView)->RegisterReturnLogic([] { return true; });
    // A return logic that answers true takes the request over: the pop reports false and the entry
    // stays for a later attempt.
    EXPECT_FALSE(manager().PopNavigationWindow());
    EXPECT_EQ(manager().backSequence().size(), 1u);
    // Passing nullptr removes the return logic, so the next pop reaches the entry that is still
    // waiting.
    Get(WindowID::GuideView)->RegisterReturnLogic(nullptr);
    EXPECT_TRUE(manager().PopNavigationWindow());
    EXPECT_TRUE(GameUIUtils::HasShowWindow(WindowID::ShopView));
}

TEST_F(WindowNavigationTest, TheBackKeyGoesBackThroughTheSequence) {
    GameUIUtils::ShowWindow(WindowID::ShopView);
    GameUIUtils::ShowWindow(WindowID::InvestView);
    world.Step(1, kNavigationFrame);
    GameUIUtils::ShowWindow(WindowID::GuideView);
    ASSERT_EQ(manager().backSequence().size(), 1u);
    // Escape takes the same route as a pop: the entry is used up, GuideView hides and both
    // recorded windows return, with no call to the manager here.
    engine::UIEventSystem::Key(engine::UIEventSystem::KeyEscape);
    EXPECT_TRUE(manager().backSequence().empty());
    EXPECT_FALSE(GameUIUtils::HasShowWindow(WindowID::GuideView));
    EXPECT_TRUE(GameUIUtils::HasShowWindow(WindowID::ShopView));
    EXPECT_TRUE(GameUIUtils::HasShowWindow(WindowID::InvestView));
}

TEST_F(WindowNavigationTest, EmptySequenceGoesBackToThePreviousWindow) {
    GameUIUtils::ShowWindow(WindowID::GuideView);  // nothing shown: no entry
    EXPECT_TRUE(manager().backSequence().empty());
    Get(WindowID::GuideView)->SetPreWindowID(WindowID::ShopView);
    // False here means that no entry was used, not that nothing happened: GuideView still gives
    // way to the previous window set on it.
    EXPECT_FALSE(manager().PopNavigationWindow());
    EXPECT_FALSE(GameUIUtils::HasShowWindow(WindowID::GuideView));
    EXPECT_TRUE(GameUIUtils::HasShowWindow(WindowID::ShopView));
}

}  // namespace
