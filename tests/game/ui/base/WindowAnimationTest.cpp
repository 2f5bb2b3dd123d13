// Window open and close animations played from the window template.
#include "WindowTestFixture.h"

#include "engine/ui/UISprite.h"
#include "engine/ui/tween/TweenScale.h"
#include "game/ui/base/WindowAnimation.h"
#include "game/ui/facade/GameUIUtils.h"
#include "game/ui/manager/UICenterMasterManager.h"
#include "game/ui/screen/FullScreenTransform.h"

#include <gtest/gtest.h>

using nlohmann::json;
using ui_test::ProbeWindow;

namespace {

// A sixteenth of a second is exact in binary, and the template's times are whole numbers of such
// frames: 0.125 s is two and 0.25 s is four. That lets the tests expect exact values at a given
// frame.
constexpr double kAnimationFrame = 1.0 / 16.0;

class WindowAnimationTest : public ui_test::UiFixture {
protected:
    // Writes a RewardView template of its own, so the tests know every delay, duration and size
    // they check.
    void SetUp() override {
        json window = {{"type", "ProbeWindow"}, {"_WindowID", "RewardView"}, {"_WindowType", "PopUp"},
                       {"OpenWindowAnima", true}, {"CloseWindowAnima", false}};
        // The opening list scales Content from 0 to 1 after a delay; the closing list fades it
        // from 1 to 0 with no delay given.
        json animation = {
            {"type", "WindowAnimation"},
            {"models", {{{"tweenObj", "Content"}, {"animType", "Scale"}, {"startDelay", 0.125}, {"duration", 0.25},
                         {"scaleFrom", {0, 0}}, {"scaleTo", {1, 1}}}}},
            {"_CloseWindowModels", {{{"tweenObj", "Content"}, {"animType", "Alpha"}, {"duration", 0.125},
                                     {"alphaFrom", 1}, {"alphaTo", 0}}}}};
        WriteResource("Windows/RewardView",
                      {{"name", "RewardView"},
                       {"components", {{{"type", "UIPanel"}}, window, animation}},
                       {"children", {{{"name", "Content"}, {"components", {{{"type", "UISprite"}, {"spriteName", "Panel"}}}}},
                                     {{"name", "Mask"}, {"components", {{{"type", "UISprite"}, {"spriteName", "Background"},
                                                                          {"width", 1080}, {"height", 1920}}}}}}}});
    }
    ProbeWindow* Get() { return UICenterMasterManager::Instance().GetGameWindowScript<ProbeWindow>(WindowID::RewardView); }
};

TEST_F(WindowAnimationTest, OpenModelsStartAfterTheirDelayAndRemoveTheirTween) {
    GameUIUtils::ShowWindow(WindowID::RewardView);
    engine::GameObject* content = Get()->FindObject("Content");
    ASSERT_NE(content, nullptr);
    // The starting scale applies before the delay is over; otherwise Content would show at full
    // size until the tween began.
    EXPECT_EQ(content->transform().localScale, (engine::Vector3{0, 0, 0}));
    ASSERT_NE(content->GetComponent<engine::TweenScale>(), nullptr);
    world.Step(2, kAnimationFrame);  // the delay
    EXPECT_FLOAT_EQ(content->transform().localScale.x, 0.0f);
    // Two frames are 0.125 s of the 0.25 s run, so the scale is halfway.
    world.Step(2, kAnimationFrame);
    EXPECT_FLOAT_EQ(content->transform().localScale.x, 0.5f);
    // The template gives only two numbers for each scale, and z stays 0.
    EXPECT_FLOAT_EQ(content->transform().localScale.z, 0.0f);
    // Two frames finish the run, and the third leaves time for the tween's removal to show.
    world.Step(3, kAnimationFrame);
    EXPECT_FLOAT_EQ(content->transform().localScale.x, 1.0f);
    EXPECT_EQ(content->GetComponent<engine::TweenScale>(), nullptr);
}

TEST_F(WindowAnimationTest, WindowIndexesItsObjectsAndStretchesItsMask) {
    // The screen size is set before the window is shown, because the mask's height is read below
    // without stepping a frame. The template's 1920 must become 2340.
    engine::Screen::width = 1080;
    engine::Screen::height = 2340;
    GameUIUtils::ShowWindow(WindowID::RewardView);
    ProbeWindow* window = Get();
    // The window's own root can be found by name as well, not only its children.
    EXPECT_EQ(window->FindObject("RewardView"), &window->gameObject());
    engine::GameObject* mask = window->FindObject(WindowBase::MASK);
    ASSERT_NE(mask, nullptr);
    EXPECT_NE(mask->GetComponent<FullScreenTransform>(), nullptr);
    EXPECT_EQ(mask->GetComponent<engine::UISprite>()->height, 2340);
    EXPECT_EQ(window->created, 1);
}

TEST_F(WindowAnimationTest, CloseModelsRunTheirFinishListOnEveryTween) {
    GameUIUtils::ShowWindow(WindowID::RewardView);
    // Eight frames are 0.5 s, past the 0.375 s that the opening delay and run take together, so no
    // opening tween is left to disturb the counts.
    world.Step(8, kAnimationFrame);
    auto* animation = Get()->gameObject().GetComponent<WindowAnimation>();
    int finished = 0, indexed = 0;
    // Two kinds of callback are set before playing: one handed over as a finish action, the other
    // stored under key 0.
    animation->CloseAnimFinishCallBack([&] { ++finished; });
    animation->callbacks[0] = [&] { ++indexed; };
    // PlayOpenWindowAnim plays whichever list it is given, so the closing models can be run here
    // while the window stays open.
    animation->PlayOpenWindowAnim(animation->_CloseWindowModels);
    engine::GameObject* content = Get()->FindObject("Content");
    EXPECT_FLOAT_EQ(content->GetComponent<engine::UISprite>()->alpha, 1.0f);
    // One frame is half of the 0.125 s fade, so alpha is 0.5.
    world.Step(1, kAnimationFrame);
    EXPECT_FLOAT_EQ(content->GetComponent<engine::UISprite>()->alpha, 0.5f);
    // The fade ends on the first of these two frames; the extra one would expose a callback that
    // ran twice.
    world.Step(2, kAnimationFrame);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(indexed, 1);
    EXPECT_FLOAT_EQ(content->GetComponent<engine::UISprite>()->alpha, 0.0f);
}

}  // namespace
