// The level-up window: it opens with each new player level, shows the icon of a feature that
// level opens, and its OK announces that level, which flies the feature's button in.
#include "DialogTestSupport.h"

#include "BusRecorder.h"

#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "game/config/BaseConfigManager.h"
#include "game/economy/ExpManager.h"
#include "game/features/speedup/SpeedUpBtn.h"
#include "game/persistence/LocalPrefsManager.h"

#include <set>

namespace {

using dialogs_test::kFrame;
using dialogs_test::Registry;
using Message::MessageName;

constexpr WindowID kView = WindowID::LevelUpView;

// The level is a function and not a number because gtest builds the parameters at registration,
// before a test has set up the game whose tables give the level.
struct LevelCase {
    const char* name;
    int (*level)();    // the level reached, as the tables set it
    const char* icon;  // "" when the new level opens nothing
};

int SpeedUpLevel() { return BaseConfigManager::Instance().SpeedUpBtnUnlockLevel(); }
int TaskLevel() { return BaseConfigManager::Instance().TaskBtnUnlockLevel(); }
// The first level above 1 at which none of the five buttons opens.
int LevelOpeningNothing() {
    auto& config = BaseConfigManager::Instance();
    // A set, since two buttons may open at the same level.
    const std::set<int> opening = {config.ShopBtnUnlockLevel(), config.TaskBtnUnlockLevel(), config.LuckWheelBtnUnlockLevel(),
                                   config.InvestUnlockLevel(), config.SpeedUpBtnUnlockLevel()};
    // Starts at 2 because the test boots one level lower, and 1 is the lowest it can use. With
    // openings at 2, 3 and 5 the result is 4. Five buttons can block at most five levels, so the
    // loop ends at 7 at the latest.
    int level = 2;
    while (opening.count(level) > 0) ++level;
    return level;
}

// Serves the parameterized test and the plain one below; GetParam() may be called only in the
// former.
class LevelUpViewTest : public dialogs_test::DialogTest, public ::testing::WithParamInterface<LevelCase> {
protected:
    // Level and experience are stored before the boot, so the game starts from them. Zero
    // experience is what lets LevelUp() gain one level exactly.
    void BootAtLevel(int level) {
        LocalPrefsManager::Instance().SetUserLevel(level);
        LocalPrefsManager::Instance().SetCurrentUserExp(0);
        BootToMainView();
    }
    // Adds the whole experience the current level asks for, going through the real level-up path
    // instead of setting the level.
    static void LevelUp() { Registry().ExpManager()->AddExp(Registry().ExpManager()->CurrentLevelUpExp()); }
};

TEST_P(LevelUpViewTest, TheWindowShowsTheOpenedFeatureAndOkAnnouncesTheLevel) {
    const LevelCase& c = GetParam();
    const int level = c.level();
    BootAtLevel(level - 1);
    // Created after the boot, so messages sent during start-up are not counted.
    testing_support::BusRecorder bus{MessageName::OnUserLevelChanged};
    LevelUp();
    world.Step(1, kFrame);
    ASSERT_TRUE(GameUIUtils::HasShowWindow(kView));
    EXPECT_EQ(PartIn<engine::UILabel>(kView, "LevelLabel")->text, std::to_string(level));
    // An empty icon name stands for a level that opens nothing; it decides the icon check here and
    // the number of messages after OK.
    const bool opens = std::string(c.icon).size() > 0;
    EXPECT_EQ(Visible(kView, "UnlockIcon"), opens);
    if (opens) {
        EXPECT_EQ(PartIn<engine::UISprite>(kView, "UnlockIcon")->spriteName, c.icon);
    }
    ASSERT_EQ(bus.Count(MessageName::OnUserLevelChanged), 1u);
    EXPECT_EQ(bus.All()[0].Get<int>(0), -1) << "the level-up itself only asks buttons to look again";

    // OK sends a second message, carrying the real level, when a feature opens. For a level that
    // opens nothing the count stays at one.
    TapIn(kView, "ClaimBtn");
    world.StepSeconds(0.3, kFrame);
    EXPECT_FALSE(GameUIUtils::HasShowWindow(kView));
    ASSERT_EQ(bus.Count(MessageName::OnUserLevelChanged), opens ? 2u : 1u);
    if (opens) {
        EXPECT_EQ(bus.All()[1].Get<int>(0), level);
    }
}

// The lambda supplies the last part of each test's name, which gtest limits to letters, digits and
// underscores, so the case names have no spaces.
INSTANTIATE_TEST_SUITE_P(Levels, LevelUpViewTest,
                         ::testing::Values(LevelCase{"SpeedUpAtItsLevel", SpeedUpLevel, "SpeedUp"},
                                           LevelCase{"TaskAtItsLevel", TaskLevel, "Task"},
                                           LevelCase{"NothingAtALevelOpeningNone", LevelOpeningNothing, ""}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

TEST_F(LevelUpViewTest, OkFliesTheSpeedUpButtonInAndUnlocksItWhenItLands) {
    BootAtLevel(SpeedUpLevel() - 1);
    auto* btn = engine::GameObject::Find("SpeedUpBtn")->GetComponent<SpeedUpBtn>();
    ASSERT_NE(btn, nullptr);
    LevelUp();
    world.Step(1, kFrame);
    EXPECT_FALSE(btn->IsUnlocked()) << "the level-up alone does not open the button";

    TapIn(kView, "ClaimBtn");
    // The icon must exist right after the tap, before further frames are stepped, still near its
    // starting scale.
    engine::GameObject* fly = btn->FlyingIcon();
    ASSERT_NE(fly, nullptr);
    EXPECT_EQ(fly->GetComponent<engine::UISprite>()->spriteName, "SpeedUpMoveIcon");
    EXPECT_NEAR(fly->transform().localScale.x, UnlockByLevelBtn::FLY_START_SCALE, 0.05f);
    // Half a second is about the middle of the flight, so x should lie midway between start and
    // target; from 0 to 400 that is 200, give or take 20.
    world.StepSeconds(0.5, kFrame);
    EXPECT_FALSE(btn->IsUnlocked());
    const engine::Vector3 halfway = fly->transform().position();
    const engine::Vector3 target = btn->transform().position();
    EXPECT_NEAR(halfway.x, (UnlockByLevelBtn::FLY_FROM.x + target.x) / 2, 20.0f);
    // Brings the total to 1.05 seconds, just past the landing. The button unlocks there and not at
    // the tap, and the flying icon is gone.
    world.StepSeconds(0.55, kFrame);
    EXPECT_TRUE(btn->IsUnlocked());
    EXPECT_EQ(btn->FlyingIcon(), nullptr);
    auto* button = engine::GameObject::Find("SpeedUpBtn");
    EXPECT_FALSE(button->FindInChildren("Icon")->GetComponent<engine::UISprite>()->isGrey());
    // activeSelf reads the object's own flag, so the result does not depend on whether a parent is
    // shown.
    EXPECT_FALSE(button->FindInChildren("LevelBadge")->activeSelf());
    EXPECT_TRUE(button->FindInChildren("RedPoint")->activeSelf()) << "today's free speed-up is waiting";
    // The final proof of the unlock: the button now reacts to a tap by opening its window.
    Tap(button);
    EXPECT_TRUE(GameUIUtils::HasShowWindow(WindowID::SpeedUpView));
}

}  // namespace
