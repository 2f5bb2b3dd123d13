// Text input: selection by tap, typing, limits, submit, and what the label shows.
#include "Input.h"
#include "TestWorld.h"

#include "engine/core/GameObject.h"
#include "engine/ui/BoxCollider.h"
#include "engine/ui/UIEventSystem.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/widgets/UIInput.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using engine::GameObject;
using engine::UIEventSystem;
using engine::UIInput;
using engine::Vector3;
using testing_support::TestWorld;

namespace {

// Drives a text field as a user would: taps, text and keys go in through the event system, and the
// tests read back the value, the selection, the notifications and the label. The fixture builds
// the scene and steps it one frame before a test body runs. Its callbacks append to lists that the
// tests compare whole, so an extra notification fails as surely as a missing one. Typed text needs
// a selection first, while SetValue works without one. A frame of 1/64 s makes half a second
// exactly 32 steps.
constexpr double kFrame = 1.0 / 64;

using testing_support::TapAt;

// An input box at the origin (its label laid out with the placeholder) and a background
// elsewhere to tap on.
class InputFieldTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto& window = GameObject::Create("Window");
        window.AddComponent<engine::UIPanel>();
        auto& background = GameObject::Create("Background", &window);
        // Far enough from the box, which reaches only 50 above the origin, that a tap here cannot
        // land on the input.
        background.transform().localPosition = {0, 500};
        background.AddComponent<engine::UISprite>().depth = 1;
        background.AddComponent<engine::BoxCollider>().FitToWidget();

        auto& box = GameObject::Create("EmailInput", &window);
        auto& sprite = box.AddComponent<engine::UISprite>();
        sprite.width = 600;
        sprite.height = 100;
        sprite.depth = 2;
        box.AddComponent<engine::BoxCollider>().FitToWidget();
        auto& text = GameObject::Create("Label", &box);
        label = &text.AddComponent<engine::UILabel>();
        label->text = "Enter your e-mail";
        // This text and grey are in place before the input is added and the world steps; they are
        // what the label must return to whenever the value is empty.
        label->color = engine::Color(0.5f, 0.5f, 0.5f);
        label->depth = 3;
        input = &box.AddComponent<UIInput>();
        // With blinking off the label of a selected field equals its value, so it can be compared
        // with "ab" directly. The placeholder test turns blinking on to watch the caret.
        input->caretBlink = false;
        input->activeTextColor = engine::Color::Black();
        input->onChange.push_back([this](const std::string& v) { changes.push_back(v); });
        input->onSubmit.push_back([this](const std::string& v) {
            submits.push_back(v);
            // Read inside the callback, while the submit is being delivered, to learn which field
            // it came from.
            submittedBy = UIInput::current();
        });
        world.Step(1, kFrame);
    }

    TestWorld world;
    engine::UILabel* label = nullptr;
    UIInput* input = nullptr;
    std::vector<std::string> changes, submits;
    UIInput* submittedBy = nullptr;
};

TEST_F(InputFieldTest, TapSelectsTypingChangesTheValueAndEnterSubmits) {
    UIEventSystem::Text("ignored");  // nothing is selected yet
    EXPECT_TRUE(changes.empty());
    TapAt({0, 0});
    EXPECT_TRUE(input->isSelected());
    UIEventSystem::Text("ab");
    UIEventSystem::Text("\xC3\xA9");  // é, two bytes
    EXPECT_EQ(input->value(), "ab\xC3\xA9");
    UIEventSystem::Key(UIEventSystem::KeyBackspace);  // removes the whole character
    EXPECT_EQ(input->value(), "ab");
    // One entry per accepted event, each holding the whole new value. The text sent before the tap
    // left no entry.
    EXPECT_EQ(changes, (std::vector<std::string>{"ab", "ab\xC3\xA9", "ab"}));
    EXPECT_EQ(label->text, "ab");
    EXPECT_EQ(label->color, engine::Color::Black());

    UIEventSystem::Key(UIEventSystem::KeyEnter);
    EXPECT_EQ(submits, std::vector<std::string>{"ab"});
    EXPECT_EQ(submittedBy, input);
    // Enter also ends the selection, which is why the "c" that follows is dropped.
    EXPECT_FALSE(input->isSelected());
    UIEventSystem::Text("c");
    EXPECT_EQ(input->value(), "ab");
}

TEST_F(InputFieldTest, TappingElsewhereDeselectsWithoutSubmitting) {
    TapAt({0, 0});
    UIEventSystem::Text("x");
    TapAt({0, 500});
    EXPECT_FALSE(input->isSelected());
    EXPECT_EQ(UIEventSystem::selectedObject(), nullptr);
    EXPECT_TRUE(submits.empty());
    EXPECT_EQ(input->value(), "x");
}

TEST_F(InputFieldTest, LimitAndTypeFilterWhatIsTypedAndWhatCodeSets) {
    struct Case {
        UIInput::InputType type;
        int limit;
        std::vector<std::string> typed;
        std::string expected;
    };
    using T = UIInput::InputType;
    // A limit of 0 means no limit. In the first row "ab" leaves room for one character, so the
    // two-byte one fits and "d" is cut. Its literal is split because "d" is a hex digit and would
    // otherwise be read as part of the escape.
    const Case cases[] = {
        {T::Standard, 3, {"ab", "\xC3\xA7" "d"}, "ab\xC3\xA7"},  // three characters, four bytes
        {T::Standard, 0, {"a b\n", "[ff0000]"}, "a b[ff0000]"},    // control characters dropped
        {T::Email, 0, {"me @x", "\xC3\xA9.com"}, "me@x.com"},
        {T::Email, 4, {"abcdef"}, "abcd"},
    };
    for (const auto& c : cases) {
        // Emptied before the new type and limit apply, so that no text from the previous row
        // counts towards this one.
        input->SetValue("");
        input->inputType = c.type;
        input->characterLimit = c.limit;
        TapAt({0, 0});
        for (const auto& t : c.typed) UIEventSystem::Text(t);
        EXPECT_EQ(input->value(), c.expected);
        UIEventSystem::Select(nullptr);
    }
    // The limit binds SetValue as well as typing: "hello" is cut to its first two characters.
    input->characterLimit = 2;
    input->SetValue("hello");
    EXPECT_EQ(input->value(), "he");
}

TEST_F(InputFieldTest, LabelShowsThePlaceholderWhenEmptyAndTypedTextLiterally) {
    EXPECT_EQ(label->text, "Enter your e-mail");
    input->SetValue("[ff0000]red");
    EXPECT_EQ(label->text, "[ff0000]red");
    // Encoding is off, so the bracketed part is not taken as a colour tag and stripping removes
    // nothing.
    EXPECT_FALSE(label->supportEncoding);
    EXPECT_EQ(label->StrippedText(), "[ff0000]red");
    input->SetValue("");
    EXPECT_EQ(label->text, "Enter your e-mail");
    EXPECT_EQ(label->color, engine::Color(0.5f, 0.5f, 0.5f));
    // Selected and empty: the placeholder gives way to the (blinking) caret.
    input->caretBlink = true;
    TapAt({0, 0});
    EXPECT_EQ(label->text, "|");
    // The caret shows at once on selection, is gone after half a second and is back after a full
    // one.
    world.StepSeconds(0.5, kFrame);
    EXPECT_EQ(label->text, "");
    world.StepSeconds(0.5, kFrame);
    EXPECT_EQ(label->text, "|");
}

TEST_F(InputFieldTest, ANewPlaceholderShowsWhenEmptyAndNeverReplacesTypedText) {
    input->SetDefaultText("Gib deine E-Mail ein");
    EXPECT_EQ(label->text, "Gib deine E-Mail ein");
    EXPECT_EQ(label->color, engine::Color(0.5f, 0.5f, 0.5f));
    input->SetValue("me@example.com");
    // Kept for later without touching the label, since a value is present; clearing the value
    // below brings it out.
    input->SetDefaultText("Saisis ton e-mail");
    EXPECT_EQ(label->text, "me@example.com");
    EXPECT_TRUE(changes == std::vector<std::string>{"me@example.com"}) << "a placeholder is not a value";
    input->SetValue("");
    EXPECT_EQ(label->text, "Saisis ton e-mail");
}

TEST_F(InputFieldTest, SettingTheSameValueDoesNotNotify) {
    input->SetValue("me@example.com");
    input->SetValue("me@example.com");
    EXPECT_EQ(changes, std::vector<std::string>{"me@example.com"});
}

}  // namespace
