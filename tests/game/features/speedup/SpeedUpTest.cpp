// The speed-up window and its button on the main screen: one free slice a day, then slices for
// a rewarded video; the free slice returns on the next calendar day at start-up.
#include "DialogTestSupport.h"

#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "game/config/BaseConfigManager.h"
#include "game/economy/SpeedUpManager.h"
#include "game/features/speedup/SpeedUpBtn.h"
#include "game/persistence/LocalPrefsManager.h"

namespace {

using dialogs_test::kFrame;
using dialogs_test::kVideoSeconds;
using dialogs_test::Registry;

constexpr WindowID kSpeedUpView = WindowID::SpeedUpView;

class SpeedUpTest : public dialogs_test::DialogTest {
protected:
    void SetUp() override {
        DialogTest::SetUp();
    }
    // The level the button opens at.
    static int UnlockLevel() { return BaseConfigManager::Instance().SpeedUpBtnUnlockLevel(); }
    // A player of `level` on the main screen.
    void BootAtLevel(int level) {
        LocalPrefsManager::Instance().SetUserLevel(level);
        BootToMainView();
    }
    static engine::GameObject* Button() { return engine::GameObject::Find("SpeedUpBtn"); }
    static bool ButtonPart(const char* name) {
        engine::GameObject* part = Button()->FindInChildren(name);
        return part && part->activeInHierarchy();
    }
    static std::int64_t Remaining() { return Registry().SpeedUpManager()->SpeedUpRemainedTime(); }
    static std::string Text(const char* name) {
        auto* label = PartIn<engine::UILabel>(kSpeedUpView, name);
        return label ? label->text : "(none)";
    }
};

TEST_F(SpeedUpTest, TheFirstSpeedUpOfTheDayIsFreeTheNextNeedsAVideoAndTomorrowIsFreeAgain) {
    BootAtLevel(UnlockLevel());
    StartAds();
    ASSERT_NE(Button(), nullptr);
    EXPECT_TRUE(ButtonPart("RedPoint")) << "today's free speed-up is waiting";
    EXPECT_FALSE(ButtonPart("RunningBg"));
    EXPECT_FALSE(ButtonPart("TimeLabel"));

    Tap(Button());
    ASSERT_TRUE(GameUIUtils::HasShowWindow(kSpeedUpView));
    EXPECT_EQ(Text("DescLabel"), "[5A3A22]Speed x2 in [-][1B7339]5 mins[-]");
    EXPECT_TRUE(Visible(kSpeedUpView, "ClaimBtn"));
    EXPECT_FALSE(Visible(kSpeedUpView, "VideoBtn"));
    EXPECT_FALSE(Visible(kSpeedUpView, "TimeLabel")) << "no speed-up runs yet";

    TapIn(kSpeedUpView, "ClaimBtn");
    EXPECT_EQ(Remaining(), 300);
    EXPECT_FALSE(LocalPrefsManager::Instance().SpeedUpIsFree());
    EXPECT_FALSE(Visible(kSpeedUpView, "ClaimBtn"));
    EXPECT_TRUE(Visible(kSpeedUpView, "VideoBtn"));
    EXPECT_TRUE(Visible(kSpeedUpView, "TimeLabel"));
    EXPECT_EQ(Text("TimeLabel"), "00:05:00");
    EXPECT_FALSE(ButtonPart("RedPoint")) << "the free speed-up is taken";
    EXPECT_TRUE(ButtonPart("RunningBg"));
    EXPECT_TRUE(ButtonPart("RunningAnim"));
    EXPECT_EQ(Button()->FindInChildren("TimeLabel")->GetComponent<engine::UILabel>()->text, "00:05:00");

    // The bar climbs by at most 0.03 a frame toward 300 of the 1800 seconds that can be stacked.
    auto* bar = PartIn<engine::UISprite>(kSpeedUpView, "TimeBar");
    ASSERT_NE(bar, nullptr);
    EXPECT_NEAR(bar->fillAmount, 0.03f, 1e-6);
    world.Step(10, kFrame);
    EXPECT_NEAR(bar->fillAmount, 300.0f / 1800.0f, 1e-3);

    // The second one needs a video; it adds a slice once the video has paid.
    world.log().Clear();
    TapIn(kSpeedUpView, "VideoBtn");
    EXPECT_TRUE(world.log().Contains("OnEvent speed_up action=click"));
    ASSERT_TRUE(network->isShowing());
    const std::int64_t before = Remaining();
    world.StepSeconds(kVideoSeconds, kFrame);
    EXPECT_TRUE(world.log().Contains("OnEvent speed_up action=show"));
    EXPECT_NEAR(static_cast<double>(Remaining()), static_cast<double>(before + 300 - kVideoSeconds), 1.0);
    EXPECT_TRUE(GameUIUtils::HasShowWindow(kSpeedUpView));
    EXPECT_TRUE(Visible(kSpeedUpView, "VideoBtn"));

    TapIn(kSpeedUpView, "CloseBtn");
    world.StepSeconds(0.3, kFrame);
    EXPECT_FALSE(GameUIUtils::HasShowWindow(kSpeedUpView));

    // A restart later the same day: still no free one.
    world.clock().AdvanceSeconds(30);
    RestartToMainView();
    Tap(Button());
    EXPECT_FALSE(Visible(kSpeedUpView, "ClaimBtn"));
    EXPECT_TRUE(Visible(kSpeedUpView, "VideoBtn"));

    // The next calendar day at start-up: free again, with the red point back.
    world.clock().AdvanceSeconds(24 * 3600);
    RestartToMainView();
    EXPECT_TRUE(LocalPrefsManager::Instance().SpeedUpIsFree());
    EXPECT_TRUE(ButtonPart("RedPoint"));
    Tap(Button());
    EXPECT_TRUE(Visible(kSpeedUpView, "ClaimBtn"));
    EXPECT_FALSE(Visible(kSpeedUpView, "VideoBtn"));
}

TEST_F(SpeedUpTest, WithoutAVideoTheOfferStaysAndAHintSaysSo) {
    BootAtLevel(UnlockLevel());
    LocalPrefsManager::Instance().SetSpeedUpIsFree(false);
    Tap(Button());
    TapIn(kSpeedUpView, "VideoBtn");  // the network never started: nothing becomes ready
    world.StepSeconds(4.5, kFrame);
    EXPECT_EQ(Remaining(), 0);
    EXPECT_TRUE(GameUIUtils::HasShowWindow(WindowID::HintView));
    EXPECT_TRUE(GameUIUtils::HasShowWindow(kSpeedUpView));
    EXPECT_TRUE(Visible(kSpeedUpView, "VideoBtn"));
}

TEST_F(SpeedUpTest, ALockedButtonIgnoresTapsAndShowsItsLevel) {
    BootAtLevel(UnlockLevel() - 1);
    auto* btn = Button()->GetComponent<SpeedUpBtn>();
    ASSERT_NE(btn, nullptr);
    EXPECT_FALSE(btn->IsUnlocked());
    EXPECT_TRUE(ButtonPart("LevelBadge"));
    EXPECT_EQ(Button()->FindInChildren("LevelLabel")->GetComponent<engine::UILabel>()->text, "lv." + std::to_string(UnlockLevel()));
    EXPECT_TRUE(Button()->FindInChildren("Icon")->GetComponent<engine::UISprite>()->isGrey());
    EXPECT_FALSE(ButtonPart("RedPoint"));
    Tap(Button());
    world.StepSeconds(0.3, kFrame);
    EXPECT_FALSE(GameUIUtils::HasShowWindow(kSpeedUpView));
}

}  // namespace
