// Window events into the engine: taps and drags from mouse and touch, typed text, focus pausing
// the game, and closing the window.
#include "TestWorld.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/render/SdlInput.h"
#include "engine/ui/BoxCollider.h"
#include "engine/ui/UIEventSystem.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UISprite.h"
#include "game/app/boot/DesktopKeys.h"
#include "engine/sdl/SdlApi.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Writes down each callback it overrides as a string, in the order of arrival, so a test can
// compare the whole list at once: a missing, extra or misplaced call fails the comparison.
// OnSelect records nothing, so selecting the object in a test leaves the list empty.
struct Recorder : engine::Component, engine::IPointerHandler, engine::ITextHandler {
    std::vector<std::string> events;
    void OnClick() override { events.push_back("click"); }
    void OnDragStart() override { events.push_back("dragstart"); }
    void OnDragEnd() override { events.push_back("dragend"); }
    bool OnScroll(const engine::Vector3& notches) override {
        // + 0 turns a flipped -0 into 0.
        events.push_back("scroll:" + std::to_string(notches.x + 0.0f) + "," + std::to_string(notches.y + 0.0f));
        return true;
    }
    void OnText(const std::string& utf8) override { events.push_back("text:" + utf8); }
    void OnKey(int key) override { events.push_back("key:" + std::to_string(key)); }
    void OnSelect(bool) override {}
    void OnApplicationFocus(bool focus) override { events.push_back(focus ? "focus" : "blur"); }
};

// SDL_Event is a union, so the member filled has to be the one that belongs to the type: motion
// for movement, button for press and release. Passing SDL_TOUCH_MOUSEID as which marks the event
// as one SDL made from a touch.
SDL_Event Mouse(Uint32 type, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
        e.motion.x = x;
        e.motion.y = y;
        e.motion.which = which;
    } else {
        e.button.x = x;
        e.button.y = y;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.which = which;
    }
    return e;
}

// SDL gives finger positions as fractions of the window, not pixels: 0.5, 0.5 on the 540 x 960
// screen is the pixel 270, 480, the middle of the button.
SDL_Event Finger(Uint32 type, float x, float y, SDL_FingerID id) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.x = x;
    e.tfinger.y = y;
    e.tfinger.fingerId = id;
    return e;
}

SDL_Event Window(Uint8 event) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = event;
    return e;
}

class SdlInputTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Screen::width = 540;
        engine::Screen::height = 960;
        auto& root = engine::GameObject::Create("UIRoot");
        root.AddComponent<engine::UIRoot>();
        root.AddComponent<engine::UIPanel>();
        // A 200 x 200 button in the middle of the screen: pixels 220..320 x 430..530.
        auto& button = engine::GameObject::Create("Button", &root);
        auto& sprite = button.AddComponent<engine::UISprite>();
        sprite.spriteName = "White";
        sprite.width = sprite.height = 200;
        button.AddComponent<engine::BoxCollider>().FitToWidget();
        recorder = &button.AddComponent<Recorder>();
        engine::UIEventSystem::Install();
        // One step runs before a test sends its first event, so input meets a world that has
        // already been updated with the button in it.
        world.Step();
    }
    // Members are destroyed in reverse order, so the input goes before the world it was feeding.
    // The recorder is only borrowed: the button's GameObject holds it.
    testing_support::TestWorld world;
    engine::SdlInput input;
    Recorder* recorder = nullptr;
};

// A release two pixels away from the press still counts as a click. The drag ends at x 300, still
// inside the button's 220..320, so it is the movement that rules out a click there, not leaving
// the button.
TEST_F(SdlInputTest, MouseClickAndDragReachTheWidgetUnderThePointer) {
    input.Handle(Mouse(SDL_MOUSEBUTTONDOWN, 270, 480));
    input.Handle(Mouse(SDL_MOUSEBUTTONUP, 272, 481));
    EXPECT_EQ(recorder->events, (std::vector<std::string>{"click"}));

    recorder->events.clear();
    input.Handle(Mouse(SDL_MOUSEBUTTONDOWN, 270, 480));
    input.Handle(Mouse(SDL_MOUSEMOTION, 300, 480));
    input.Handle(Mouse(SDL_MOUSEBUTTONUP, 300, 480));
    EXPECT_EQ(recorder->events, (std::vector<std::string>{"dragstart", "dragend"}));

    // A press beside the button taps nothing.
    recorder->events.clear();
    input.Handle(Mouse(SDL_MOUSEBUTTONDOWN, 20, 20));
    input.Handle(Mouse(SDL_MOUSEBUTTONUP, 20, 20));
    EXPECT_TRUE(recorder->events.empty());
}

SDL_Event Wheel(int x, int y, float dx, float dy, Uint32 direction = SDL_MOUSEWHEEL_NORMAL) {
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.mouseX = x;
    e.wheel.mouseY = y;
    e.wheel.preciseX = dx;
    e.wheel.preciseY = dy;
    // The cast cuts towards zero, so -0.5 becomes 0 here: a fraction of a notch survives only in
    // the precise fields.
    e.wheel.x = static_cast<Sint32>(dx);
    e.wheel.y = static_cast<Sint32>(dy);
    e.wheel.direction = direction;
    return e;
}

TEST_F(SdlInputTest, TheWheelReachesTheWidgetUnderThePointerTheWayItTurned) {
    input.Handle(Wheel(270, 480, 0, 1));
    input.Handle(Wheel(270, 480, 0, -0.5f));  // a touchpad's fraction
    // A flipped wheel reports the opposite sign, so 2 has to arrive as -2.
    input.Handle(Wheel(270, 480, 0, 2, SDL_MOUSEWHEEL_FLIPPED));
    input.Handle(Wheel(20, 20, 0, 1));  // beside the button
    EXPECT_EQ(recorder->events, (std::vector<std::string>{"scroll:0.000000,1.000000", "scroll:0.000000,-0.500000",
                                                          "scroll:0.000000,-2.000000"}));

    // While the button is held the drag owns it: the wheel does nothing.
    recorder->events.clear();
    input.Handle(Mouse(SDL_MOUSEBUTTONDOWN, 270, 480));
    // The click expected below also shows that the wheel does not cancel the press it interrupts.
    input.Handle(Wheel(270, 480, 0, 1));
    input.Handle(Mouse(SDL_MOUSEBUTTONUP, 270, 480));
    EXPECT_EQ(recorder->events, (std::vector<std::string>{"click"}));
}

TEST_F(SdlInputTest, HighDensityPointsAreScaledToPixels) {
    // The window reports points; the drawable has twice as many pixels.
    engine::Screen::width = 1080;
    engine::Screen::height = 1920;
    // With the factor 2 the point 270, 480 becomes the pixel 540, 960, the middle of the larger
    // screen. Taken as pixels it would lie a quarter of the way across and down, beside the
    // button.
    input.SetPointScale(2, 2);
    input.Handle(Mouse(SDL_MOUSEBUTTONDOWN, 270, 480));
    input.Handle(Mouse(SDL_MOUSEBUTTONUP, 270, 480));
    EXPECT_EQ(recorder->events, (std::vector<std::string>{"click"}));
}

// Everything else happens between finger 7 going down and coming up. The second finger's release
// must not end the first one's press, and the mouse pair made from the touch must not add a second
// click.
TEST_F(SdlInputTest, TouchTapsOnceAndIgnoresSecondFingersAndSyntheticMouse) {
    input.Handle(Finger(SDL_FINGERDOWN, 0.5f, 0.5f, 7));
    input.Handle(Mouse(SDL_MOUSEBUTTONDOWN, 270, 480, SDL_TOUCH_MOUSEID));
    input.Handle(Finger(SDL_FINGERDOWN, 0.1f, 0.1f, 8));
    input.Handle(Finger(SDL_FINGERUP, 0.1f, 0.1f, 8));
    input.Handle(Mouse(SDL_MOUSEBUTTONUP, 270, 480, SDL_TOUCH_MOUSEID));
    input.Handle(Finger(SDL_FINGERUP, 0.5f, 0.5f, 7));
    EXPECT_EQ(recorder->events, (std::vector<std::string>{"click"}));
}

TEST_F(SdlInputTest, TypedTextAndEditingKeysGoToTheSelectedInput) {
    // Keyboard input has no position, so the receiver must be selected before the first event is
    // sent.
    engine::UIEventSystem::Select(&recorder->gameObject());
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    engine::Sdl().SDL_strlcpy(text.text.text, "é1", sizeof(text.text.text));
    input.Handle(text);
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_BACKSPACE;
    input.Handle(key);
    key.key.keysym.sym = SDLK_RETURN;
    input.Handle(key);
    // SDL's codes for Backspace and Return are 8 and 13. The text arrives as one piece, although é
    // takes two bytes in UTF-8.
    EXPECT_EQ(recorder->events, (std::vector<std::string>{"text:é1", "key:8", "key:13"}));
}

TEST_F(SdlInputTest, LosingFocusPausesTheGameClockAndRegainingResumesIt) {
    // A scale other than 1 shows that the earlier value is restored, not a fixed default.
    engine::Time::SetTimeScale(1.5);
    input.Handle(Mouse(SDL_MOUSEBUTTONDOWN, 270, 480));
    input.Handle(Window(SDL_WINDOWEVENT_FOCUS_LOST));
    // Were the second loss handled like the first, the scale saved for later would be the paused
    // 0, and the clock would stay stopped after focus returns.
    input.Handle(Window(SDL_WINDOWEVENT_FOCUS_LOST));  // told twice, heard once
    EXPECT_TRUE(input.backgrounded());
    EXPECT_FALSE(engine::Application::isFocused());
    EXPECT_EQ(engine::Time::timeScale(), 0);
    EXPECT_FALSE(input.pointerDown()) << "the press is cancelled when the app goes away";
    const double paused = engine::Time::time();
    world.Step(30);
    EXPECT_EQ(engine::Time::time(), paused);

    input.Handle(Window(SDL_WINDOWEVENT_FOCUS_GAINED));
    EXPECT_FALSE(input.backgrounded());
    EXPECT_TRUE(engine::Application::isFocused());
    EXPECT_EQ(engine::Time::timeScale(), 1.5);
    EXPECT_EQ(recorder->events, (std::vector<std::string>{"blur", "focus"})) << "a cancelled press is no tap";
}

TEST_F(SdlInputTest, ClosingTheWindowAsksTheGameToQuit) {
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    // Checked first, so the request seen afterwards can only come from the event.
    EXPECT_FALSE(engine::World::Current().quitRequested());
    input.Handle(quit);
    EXPECT_TRUE(engine::World::Current().quitRequested());
}

}  // namespace

namespace {

// A repeat other than 0 marks the key-down events SDL sends while a key stays held.
SDL_Event KeyDown(SDL_Keycode key, Uint16 mod = KMOD_NONE, Uint8 repeat = 0) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = key;
    e.key.keysym.mod = mod;
    e.key.repeat = repeat;
    return e;
}

TEST_F(SdlInputTest, MF11AndAltEnterAreTheShortcutKeysOncePerPress) {
    std::vector<std::string> pressed;
    // Both handlers hold a reference to the local list, so they must be replaced before the test
    // returns. The checks below are EXPECT, not ASSERT, so a failing case does not skip that last
    // step.
    engine::UIEventSystem::SetShortcutHandler(engine::UIEventSystem::KeyMute, [&] { pressed.push_back("mute"); });
    engine::UIEventSystem::SetShortcutHandler(engine::UIEventSystem::KeyFullScreen, [&] { pressed.push_back("full"); });
    struct Case {
        const char* what;
        SDL_Event event;
        std::vector<std::string> expected;
    };
    // An empty list means that no shortcut may fire. Shift leaves M working while Ctrl blocks it,
    // and either Alt works with either Enter key.
    const std::vector<Case> cases = {
        {"M", KeyDown(SDLK_m), {"mute"}},
        {"M with Shift (caps)", KeyDown(SDLK_m, KMOD_LSHIFT), {"mute"}},
        {"M held down", KeyDown(SDLK_m, KMOD_NONE, 1), {}},
        {"Ctrl+M", KeyDown(SDLK_m, KMOD_LCTRL), {}},
        {"F11", KeyDown(SDLK_F11), {"full"}},
        {"F11 held down", KeyDown(SDLK_F11, KMOD_NONE, 1), {}},
        {"Alt+Enter", KeyDown(SDLK_RETURN, KMOD_RALT), {"full"}},
        {"Alt+keypad Enter", KeyDown(SDLK_KP_ENTER, KMOD_LALT), {"full"}},
        {"Enter alone", KeyDown(SDLK_RETURN), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        pressed.clear();
        input.Handle(c.event);
        EXPECT_EQ(pressed, c.expected);
    }
    // The game's own handlers come back for the rest of this program.
    DesktopKeys::Install();
}

TEST_F(SdlInputTest, ALetterboxedViewTakesThePointerRelativeToItself) {
    // A 740-pixel-wide output with the 540 x 960 view 100 pixels in: the button sits at 320..420.
    input.SetViewport(100, 0, 740, 960);
    // 370 less the 100-pixel bar is 270 within the view, the middle of the button.
    input.Handle(Mouse(SDL_MOUSEBUTTONDOWN, 370, 480));
    input.Handle(Mouse(SDL_MOUSEBUTTONUP, 370, 480));
    EXPECT_EQ(recorder->events, (std::vector<std::string>{"click"}));
    recorder->events.clear();
    // 270 less 100 is 170 within the view, left of the button's edge at 220.
    input.Handle(Mouse(SDL_MOUSEBUTTONDOWN, 270, 480));  // where the button would be without the bars
    input.Handle(Mouse(SDL_MOUSEBUTTONUP, 270, 480));
    EXPECT_TRUE(recorder->events.empty());
    // A finger's fraction covers the whole output, bars included: 370 / 740 of 740 pixels is 370,
    // and taking off the bar gives 270 again.
    input.Handle(Finger(SDL_FINGERDOWN, 370.0f / 740.0f, 0.5f, 3));
    input.Handle(Finger(SDL_FINGERUP, 370.0f / 740.0f, 0.5f, 3));
    EXPECT_EQ(recorder->events, (std::vector<std::string>{"click"}));
}

}  // namespace
