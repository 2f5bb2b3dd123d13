// The e-mail window and its address pattern: what is accepted and stored as typed, and what is
// refused with a hint.
#include "Input.h"
#include "TestWorld.h"

#include "engine/ui/UIEventSystem.h"
#include "engine/ui/UILabel.h"
#include "game/core/utils/EmailFormat.h"
#include "game/features/redeem/EmailView.h"
#include "game/persistence/LocalPrefsManager.h"
#include "game/ui/facade/GameUIUtils.h"
#include "game/ui/smallwindows/HintStr.h"
#include "game/ui/smallwindows/HintView.h"

#include <gtest/gtest.h>

namespace {

using testing_support::FindInWindow;

// A power of two has an exact binary value, so adding up frames brings in no rounding error.
constexpr double kFrame = 1.0 / 64.0;

TEST(EmailAddressTest, ThePatternAcceptsAndRefusesTheseAddresses) {
    struct Case {
        const char* text;
        bool valid;
    };
    // The accepted rows mark the limits that the refused ones cross: a last label of two
    // characters (cc) or five (abcde) passes, while one or six fails. Blanks around the address
    // are tolerated, but a blank inside it is not.
    const Case cases[] = {
        {"a@b.cc", true},
        {"first.last@mail.example.com", true},
        {"  padded@example.org \t", true},
        {"user_name-1@d.io", true},
        {"a.b2.c_d@x.y.abcde", true},
        {"a@bcom", false},         // the domain part has no dot
        {"a@b.c", false},          // last label of one character
        {"a@b.abcdef", false},     // last label of six
        {"@example.com", false},   // no local part
        {"a..b@example.com", false},
        {"a.@example.com", false},
        {"a b@example.com", false},
        {"a@example.com.", false},
        {"a@@example.com", false},
        {"", false},
    };
    // EXPECT lets the remaining rows run after a mismatch, and the quotes make an empty or padded
    // text visible in the failure message.
    for (const auto& c : cases) EXPECT_EQ(EmailFormat::IsValid(std::string(c.text)), c.valid) << '"' << c.text << '"';
}

class EmailViewTest : public ::testing::Test {
protected:
    // A fatal failure here keeps the test body from running, so the tests can rely on the window
    // being open.
    void SetUp() override {
        engine::UIEventSystem::Install();
        GameUIUtils::ShowWindow(WindowID::EmailView);
        world.StepSeconds(0.4, kFrame);
        ASSERT_TRUE(GameUIUtils::HasShowWindow(WindowID::EmailView));
    }
    // The text event names no target, so the tap on the field has to come first.
    void Type(const std::string& text) {
        testing_support::Tap(world, FindInWindow(WindowID::EmailView, EmailView::INPUT), kFrame, "the e-mail field");
        engine::UIEventSystem::Text(text);
        world.Step(1, kFrame);
    }
    void Save() { testing_support::Tap(world, FindInWindow(WindowID::EmailView, EmailView::SAVE_BUTTON), kFrame, "save"); }

    // Initialised during fixture construction, so the world is already booted when SetUp shows the
    // window.
    testing_support::TestWorld world = testing_support::TestWorld::Booted();
};

TEST_F(EmailViewTest, AValidAddressIsStoredAsTypedAndClosesTheWindow) {
    Type("first.last@mail.example.com");
    Save();
    // Checked before more time is stepped: the address must be stored by the tap itself, while the
    // window gets 0.4 s to close.
    EXPECT_EQ(LocalPrefsManager::Instance().EmailAddress(), "first.last@mail.example.com");
    world.StepSeconds(0.4, kFrame);
    EXPECT_FALSE(GameUIUtils::HasShowWindow(WindowID::EmailView));
}

TEST_F(EmailViewTest, AnInvalidAddressShowsTheHintAndStoresNothing) {
    Type("player@example");
    Save();
    EXPECT_EQ(LocalPrefsManager::Instance().EmailAddress(), "");
    EXPECT_TRUE(GameUIUtils::HasShowWindow(WindowID::EmailView));
    // Fatal on failure, because the next line dereferences a label looked up inside this window.
    ASSERT_TRUE(GameUIUtils::HasShowWindow(WindowID::HintView));
    EXPECT_EQ(FindInWindow(WindowID::HintView, HintView::LABEL)->GetComponent<engine::UILabel>()->text, HintStr::EmailInvalid);
}

TEST_F(EmailViewTest, CloseLeavesWithoutSaving) {
    // The address is well formed, so the pattern cannot be the reason that nothing is stored.
    Type("player@example.com");
    testing_support::Tap(world, FindInWindow(WindowID::EmailView, EmailView::CLOSE_BUTTON), kFrame, "close");
    world.StepSeconds(0.4, kFrame);
    EXPECT_FALSE(GameUIUtils::HasShowWindow(WindowID::EmailView));
    EXPECT_EQ(LocalPrefsManager::Instance().EmailAddress(), "");
}

}  // namespace
