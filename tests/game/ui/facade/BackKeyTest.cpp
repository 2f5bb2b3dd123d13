// The back key (Escape): with the game's windows the back sequence is empty, so it closes the
// top pop-up through that window's own close button, one window per press; a text field that
// has the keyboard keeps its Escape, and a pop-up that wants an answer stays.
#include "DialogTestSupport.h"

#include "engine/ui/widgets/UIInput.h"
#include "game/ui/smallwindows/SettingView.h"

namespace {

using engine::UIEventSystem;

class BackKeyTest : public dialogs_test::DialogTest {
protected:
    void SetUp() override {
        DialogTest::SetUp();
        BootToMainView();
    }
    void PressBack() {
        UIEventSystem::Key(UIEventSystem::KeyEscape);
        world.Step(30, dialogs_test::kFrame);  // close animations
    }
    static bool Shown(WindowID id) { return GameUIUtils::HasShowWindow(id); }
};

TEST_F(BackKeyTest, EachPressClosesTheTopPopUpThroughItsCloseButton) {
    for (WindowID id : {WindowID::SettingView, WindowID::SpeedUpView, WindowID::CheckInView, WindowID::RateUsView}) {
        SCOPED_TRACE(static_cast<int>(id));
        GameUIUtils::ShowWindow(id);
        world.Step(30, dialogs_test::kFrame);
        ASSERT_TRUE(Shown(id));
        PressBack();
        EXPECT_FALSE(Shown(id));
        EXPECT_TRUE(Shown(WindowID::MainView)) << "the main screen is no pop-up: it stays";
    }

    // Two pop-ups: the top one goes first.
    GameUIUtils::ShowWindow(WindowID::SettingView);
    GameUIUtils::ShowWindow(WindowID::SpeedUpView);
    world.Step(30, dialogs_test::kFrame);
    PressBack();
    EXPECT_FALSE(Shown(WindowID::SpeedUpView));
    EXPECT_TRUE(Shown(WindowID::SettingView));
    PressBack();
    EXPECT_FALSE(Shown(WindowID::SettingView));
    PressBack();
    EXPECT_TRUE(Shown(WindowID::MainView));
    EXPECT_TRUE(UICenterMasterManager::Instance().backSequence().empty());
}

TEST_F(BackKeyTest, ATextFieldKeepsItsEscapeAndAPopUpWithoutCloseButtonStays) {
    GameUIUtils::ShowWindow(WindowID::SettingView);
    world.Step(30, dialogs_test::kFrame);
    engine::GameObject* email = InWindow(WindowID::SettingView, SettingView::EMAIL_INPUT);
    ASSERT_NE(email, nullptr);
    UIEventSystem::Select(email);
    ASSERT_TRUE(email->GetComponent<engine::UIInput>()->isSelected());
    PressBack();
    EXPECT_TRUE(Shown(WindowID::SettingView)) << "the first Escape only leaves the field";
    EXPECT_FALSE(email->GetComponent<engine::UIInput>()->isSelected());
    PressBack();
    EXPECT_FALSE(Shown(WindowID::SettingView));

    GameUIUtils::ShowWindow(WindowID::WarningView);
    world.Step(30, dialogs_test::kFrame);
    PressBack();
    EXPECT_TRUE(Shown(WindowID::WarningView)) << "the clock warning waits for its answer";
}

}  // namespace
