// The contrast check: every shipped window drawn offscreen at 540 x 960 over the main view, the
// way the game shows it, and the main ones again in their locked, short-of-coins, idle-tab,
// greyed and spent states, in English and German; every label the player can see is read off
// the pixels (ContrastProbe: the label's own colour against the median of what surrounds its
// letters) and must reach 4.5:1. A label that is not found drawn where it stands fails too.
// Decorative texts that carry nothing the player must read would be listed below with a reason.
#include "BoardHelpers.h"
#include "ContrastProbe.h"
#include "FeatureWindowTest.h"

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIWidget.h"
#include "game/app/boot/GameApp.h"
#include "game/app/preview/WindowPreview.h"
#include "game/economy/MoneyDataManager.h"
#include "game/persistence/LocalPrefsManager.h"
#include "game/ui/base/UIWindowBase.h"
#include "game/ui/smallwindows/SettingView.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <set>
#include <string>
#include <vector>

namespace {

using engine::GameObject;

// WCAG's level for ordinary text.
constexpr double kLeastContrast = 4.5;

struct Decorative {
    const char* path;  // the label's path below its window
    const char* reason;
};
// None at present: every text of these windows tells the player something.
const std::vector<Decorative> kDecorative = {};

bool IsDecorative(const std::string& path) {
    return std::any_of(kDecorative.begin(), kDecorative.end(), [&](const Decorative& d) { return path == d.path; });
}

std::string ContrastPathOf(const GameObject& object, const GameObject& root) {
    std::string path = object.name;
    for (const GameObject* o = object.parent(); o && o != root.parent(); o = o->parent()) path = o->name + "/" + path;
    return path;
}

std::string ContrastHex(const testing_support::Srgb& c) {
    char text[8];
    std::snprintf(text, sizeof text, "%02X%02X%02X", c.r, c.g, c.b);
    return text;
}

class ContrastCheckTest : public testing_support::FeatureWindowTest {
protected:
    void SetUp() override {
        FeatureWindowTest::SetUp();
        engine::Screen::width = 540;
        engine::Screen::height = 960;
        ASSERT_TRUE(engine::RenderSystem::CreateOffscreen(540, 960));
    }
    void TearDown() override { engine::RenderSystem::Shutdown(); }

    UIWindowBase* Open(WindowID id) {
        WindowPreview::Show(id);
        world.StepSeconds(0.5, kFrame);  // opening animations are over
        return UICenterMasterManager::Instance().GetGameWindowScript<UIWindowBase>(id);
    }
    void Close(WindowID id) {
        if (GameUIUtils::HasShowWindow(id)) GameUIUtils::CloseWindow(id);
        world.StepSeconds(0.4, kFrame);
    }

    // Draws the frame and reads every visible label under `root`.
    void Check(const std::string& where, GameObject& root) {
        engine::RenderSystem::Invalidate();
        engine::RenderSystem::DrawFrame();
        testing_support::ContrastProbe probe;
        ASSERT_TRUE(probe.ok());
        std::vector<GameObject*> stack{&root};
        while (!stack.empty()) {
            GameObject* object = stack.back();
            stack.pop_back();
            if (!object->activeInHierarchy()) continue;
            for (const auto& child : object->children()) stack.push_back(child.get());
            const auto* label = object->GetComponent<engine::UILabel>();
            if (!label || !label->enabled || label->FinalAlpha() < 0.02f) continue;
            if (label->StrippedText().find_first_not_of(" \n") == std::string::npos) continue;
            const std::string path = ContrastPathOf(*object, root);
            if (IsDecorative(path)) continue;
            const testing_support::LabelContrast c = probe.Measure(*label);
            if (c.outside) continue;  // scrolled out of its list or off the screen: not seen
            ++measured;
            const std::string at = where + " " + path + " '" + label->StrippedText() + "'";
            if (!c.measured) {
                findings.push_back(at + ": " + c.why);
            } else if (c.ratio < kLeastContrast) {
                char ratio[16];
                std::snprintf(ratio, sizeof ratio, "%.2f", c.ratio);
                findings.push_back(at + ": " + ratio + ":1, " + ContrastHex(c.text) + " on " + ContrastHex(c.background));
            }
        }
    }
    void CheckWindow(const std::string& where, WindowID id) {
        auto* window = UICenterMasterManager::Instance().GetGameWindowScript<UIWindowBase>(id);
        ASSERT_NE(window, nullptr) << where;
        Check(where, window->gameObject());
    }

    static void SetCoins(double n) {
        BigNumber& coins = testing_support::Registry().MoneyDataManager()->CurrentMoney();
        BigNumber amount;
        amount.SetNumber(n);
        testing_support::Registry().MoneyDataManager()->MinusMoney(BigNumber(coins));
        testing_support::Registry().MoneyDataManager()->AddMoney(amount);
    }

    std::vector<std::string> findings;
    int measured = 0;
};

std::string ContrastReport(const std::vector<std::string>& findings) {
    std::string text;
    for (const auto& f : findings) text += "  " + f + "\n";
    return text;
}

TEST_F(ContrastCheckTest, EveryLabelOfEveryWindowStandsOutFromWhatItIsDrawnOn) {
    GameApp::RegisterComponents();
    BootAtLevel(1);
    // A new player: every feature button locked.
    CheckWindow("MainView (locked)", WindowID::MainView);
    std::set<WindowID> checked;
    for (WindowID id : {WindowID::ShopView, WindowID::TaskView, WindowID::SettingView, WindowID::RedeemView,
                        WindowID::TurnTableView, WindowID::CheckInView, WindowID::MysteriousBoxView, WindowID::InvestView,
                        WindowID::SpeedUpView, WindowID::MilestoneView}) {
        const std::string name = WindowIDName(id);
        checked.insert(id);
        UIWindowBase* window = Open(id);
        ASSERT_NE(window, nullptr) << name;
        Check(name, window->gameObject());
        // The other tab chosen: the daily one stands idle.
        if (id == WindowID::TaskView) {
            Tap(window->gameObject().FindInChildren("AchievementTabBtn"), "the achievements tab");
            Settle();
            Check(name + " (achievements)", window->gameObject());
        }
        // An option chosen the player cannot pay for yet.
        if (id == WindowID::RedeemView) {
            Tap(window->gameObject().FindInChildren("RedeemItem1"), "the first cash-out option");
            Settle();
            Check(name + " (short of tokens)", window->gameObject());
        }
        if (auto* settings = dynamic_cast<SettingView*>(window)) {
            settings->ShowAccessSection(true);
            world.Step(1, kFrame);
            Check(name + " (accessibility)", window->gameObject());
            settings->ShowAccessSection(false);
        }
        Close(id);
    }
    // The other shipped windows as they are first shown.
    for (WindowID id : WindowPreview::ShippedWindows()) {
        if (checked.count(id) || id == WindowID::MainView) continue;
        const std::string name = WindowIDName(id);
        if (UIWindowBase* window = Open(id); window && GameUIUtils::HasShowWindow(id)) Check(name, window->gameObject());
        Close(id);
    }
    // Short of coins: the shop's buy button is greyed.
    SetCoins(0);
    if (UIWindowBase* shop = Open(WindowID::ShopView)) Check("ShopView (no coins)", shop->gameObject());
    Close(WindowID::ShopView);
    // A player well on, the feature buttons open and their badges gone, with the wheel and the
    // box spent for the day: their buttons grey and waiting.
    world.Restart(false);
    BootAtLevel(30, [this] {
        auto& prefs = LocalPrefsManager::Instance();
        prefs.SetDailyTurnTableUpdateRecord({{"0", true}, {"12", true}});
        prefs.SetSpinRemainTimes(0);
        prefs.SetMysteriousBoxTimes(3);
        prefs.SetLastResetSpecialRewardTime(world.clock().UtcMillis() / 1000);
    });
    CheckWindow("MainView (level 30)", WindowID::MainView);
    for (WindowID id : {WindowID::TurnTableView, WindowID::MysteriousBoxView}) {
        if (UIWindowBase* window = Open(id)) Check(std::string(WindowIDName(id)) + " (spent)", window->gameObject());
        Close(id);
    }
    // German's longer words shrink some labels: every window again, as first shown.
    std::string error;
    ASSERT_TRUE(WindowPreview::ApplyLanguage("de", error)) << error;
    world.Step(2, kFrame);
    CheckWindow("MainView (de)", WindowID::MainView);
    for (WindowID id : WindowPreview::ShippedWindows()) {
        if (id == WindowID::MainView) continue;
        if (UIWindowBase* window = Open(id); window && GameUIUtils::HasShowWindow(id)) {
            Check(std::string(WindowIDName(id)) + " (de)", window->gameObject());
        }
        Close(id);
    }
    EXPECT_GT(measured, 100);
    EXPECT_TRUE(findings.empty()) << findings.size() << " labels below " << kLeastContrast << ":1 of " << measured << ":\n"
                                  << ContrastReport(findings);
}

}  // namespace
