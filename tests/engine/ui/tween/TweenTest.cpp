// Tweens: values at given times for each style and direction, delays, rewinds, easing, the
// finish list, time scale, and the static Begin helpers. Frames use binary-exact steps so that
// the expected values are exact.
#include "TestWorld.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Templates.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/tween/Motion.h"
#include "engine/ui/tween/TweenAlpha.h"
#include "engine/ui/tween/TweenComponents.h"
#include "engine/ui/tween/TweenPosition.h"
#include "engine/ui/tween/TweenRotation.h"
#include "engine/ui/tween/TweenScale.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using engine::GameObject;
using engine::TweenPosition;
using engine::UITweener;
using engine::Vector3;
using testing_support::TestWorld;

namespace {

// Plays tweens on small objects and checks the exact values they write after given frames. Most
// tests add a TweenPosition to the shared box, step the world by a chosen dt, and read x back,
// alone or as a trace of several frames. Calls such as PlayReverse, ResetToBeginning and Finish
// change the direction, factor or enabled state between steps, and counters or name lists filled
// by finish callbacks show when and how often a run ended. Later tests cover the alpha, rotation,
// scale and world-space variants, the Begin helpers and template loading.
class TweenTest : public ::testing::Test {
protected:
    // A tween moving x from 0 to 100 over `duration`, Once, forward, enabled.
    TweenPosition& MakeTween(float duration = 1, UITweener::Style style = UITweener::Style::Once) {
        // Each call adds another tween to the same box, so a test that needs a second mover
        // creates its own object.
        auto& tween = box.AddComponent<TweenPosition>();
        tween.from = {0, 0};
        tween.to = {100, 0};
        tween.duration = duration;
        tween.style = style;
        return tween;
    }
    float x() const { return box.transform().localPosition.x; }
    // x after each of `frames` steps of `dt`.
    std::vector<float> Trace(int frames, double dt) {
        // One frame per entry, so an exact list also catches a value that is right at the end but
        // wrong on the way.
        std::vector<float> xs;
        for (int i = 0; i < frames; ++i) {
            world.Step(1, dt);
            xs.push_back(x());
        }
        return xs;
    }

    TestWorld world;
    GameObject& box = GameObject::Create("Box");
};

using Xs = std::vector<float>;

// With a duration of 1, each 0.25 s frame adds 25. The extra frames at the end show that a
// finished tween neither moves on nor reports twice.
TEST_F(TweenTest, OnceForwardReachesTheEndOnTimeAndDisablesItself) {
    auto& tween = MakeTween(1);
    int finished = 0;
    tween.AddOnFinished([&] { ++finished; });
    EXPECT_EQ(Trace(3, 0.25), (Xs{25, 50, 75}));
    EXPECT_EQ(finished, 0);
    world.Step(1, 0.25);
    EXPECT_EQ(x(), 100);
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(tween.enabled);
    EXPECT_EQ(Trace(2, 0.25), (Xs{100, 100}));
    EXPECT_EQ(finished, 1);
}

// Reduced motion: a looping move rests at its start, a one-off move runs straight in the quick
// time, a punch (a curve out and back) never leaves its place; a fade is left as it is.
TEST_F(TweenTest, ReducedMotionHoldsLoopsShortensMovesAndFlattensPunches) {
    // A static setting that affects every tween made below, so it has to be switched off again at
    // the end.
    engine::Motion::SetReduced(true);
    struct Case {
        const char* what;
        UITweener::Style style;
        UITweener::Method method;
        engine::AnimationCurve curve;
        Xs xs;  // x after each 1/16 s for 4 frames
    };
    // Both curves rise above 1 on the way and differ in their last key: the punch returns to 0, so
    // there is no net move to show, while the overshoot ends at 1 and still has to arrive.
    const engine::AnimationCurve punch({{0, 0}, {0.5f, 1.2f}, {1, 0}});
    const engine::AnimationCurve overshoot({{0, 0}, {0.7f, 1.3f}, {1, 1}});
    const std::vector<Case> cases = {
        {"ping-pong", UITweener::Style::PingPong, UITweener::Method::Linear, engine::AnimationCurve::Linear(), {0, 0, 0, 0}},
        {"loop", UITweener::Style::Loop, UITweener::Method::BounceOut, engine::AnimationCurve::Linear(), {0, 0, 0, 0}},
        {"punch", UITweener::Style::Once, UITweener::Method::Linear, punch, {0, 0, 0, 0}},
        {"overshoot", UITweener::Style::Once, UITweener::Method::Linear, overshoot, {0.0f, 0.0f, 100, 100}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new object per case, so that a tween left over from an earlier case cannot write to
        // the position being read.
        GameObject& mover = GameObject::Create(c.what);
        auto& tween = mover.AddComponent<TweenPosition>();
        tween.from = {0, 0};
        tween.to = {100, 0};
        tween.duration = 2;
        tween.style = c.style;
        tween.method = c.method;
        tween.animationCurve = c.curve;
        Xs xs;
        for (int i = 0; i < 4; ++i) {
            world.Step(1, 1.0 / 16);
            xs.push_back(mover.transform().localPosition.x);
        }
        // 0.15 s is no multiple of 1/16 s, so this case is checked by bounds: a straight run would
        // be near 41.7 and 83.3 after two frames and has arrived by the third.
        if (std::string(c.what) == "overshoot") {
            // Never past 100 on the way; there by the quick time (0.15 s < 3/16 s).
            EXPECT_GT(xs[0], 0);
            EXPECT_LE(xs[1], 100);
            EXPECT_EQ(xs[2], 100);
            EXPECT_FALSE(tween.enabled);
        } else {
            EXPECT_EQ(xs, c.xs);
        }
    }
    // The box has neither panel nor widget, so the fade is followed through its factor: 2 x 0.25 s
    // of a 1 s duration is 0.5. Had it been shortened like the moves, it would already be finished
    // and disabled.
    auto& fade = box.AddComponent<engine::TweenAlpha>();
    fade.from = 0;
    fade.to = 1;
    fade.duration = 1;
    world.Step(2, 0.25);
    EXPECT_FLOAT_EQ(fade.tweenFactor(), 0.5f) << "a fade keeps its own second";
    EXPECT_TRUE(fade.enabled);
    // The checks above are all EXPECT, which carry on after a failure; an ASSERT would return
    // early and leave reduced motion on for later tests.
    engine::Motion::SetReduced(false);
}

TEST_F(TweenTest, TimeRunsFromTheFrameAfterThePlay) {
    auto& tween = MakeTween(1);
    tween.enabled = false;
    world.Step(2, 0.25);
    EXPECT_EQ(x(), 0);  // disabled: untouched
    // The two frames spent disabled leave no debt: the first frame after the play gives 25, not
    // 75.
    tween.ResetToBeginning();
    tween.PlayForward();
    EXPECT_EQ(x(), 0);  // sampled at once, not advanced
    EXPECT_EQ(Trace(2, 0.25), (Xs{25, 50}));
}

// The order matters: ResetToBeginning picks the end to rewind to from the current direction, so
// PlayReverse has to come first. The rate is signed: 1 / 0.5 s in reverse is -2.
TEST_F(TweenTest, ReverseRunsFromToBackToFrom) {
    auto& tween = MakeTween(0.5);
    int finished = 0;
    tween.AddOnFinished([&] { ++finished; });
    tween.PlayReverse();
    tween.ResetToBeginning();  // the start of a reverse run is the `to` end
    EXPECT_EQ(x(), 100);
    EXPECT_EQ(Trace(4, 0.125), (Xs{75, 50, 25, 0}));
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(tween.direction(), UITweener::Direction::Reverse);
    EXPECT_EQ(tween.amountPerDelta(), -2);
}

TEST_F(TweenTest, PlayTowardsTheEndItSitsAtFinishesNextFrameNotInsideTheCall) {
    // A fresh tween sits at factor 0: played in reverse it has nowhere to go.
    auto& tween = MakeTween(0.5);
    // An odd starting place, so that the 0 read later proves the tween wrote its `from` value even
    // though it had no distance to cover.
    box.transform().localPosition = {-7, 0};
    int finished = 0;
    tween.PlayReverse();
    tween.AddOnFinished([&] { ++finished; }, true);  // added after the call, still heard
    EXPECT_EQ(finished, 0);
    world.Step(1, 0.125);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(x(), 0);  // the `from` end
    EXPECT_FALSE(tween.enabled);
}

TEST_F(TweenTest, PlayingAgainMidwayTurnsAroundFromWhereItIs) {
    auto& tween = MakeTween(1);
    EXPECT_EQ(Trace(2, 0.25), (Xs{25, 50}));
    // Turning around keeps the factor: from 50 the way back takes two frames, not four.
    tween.PlayReverse();
    EXPECT_EQ(Trace(2, 0.25), (Xs{25, 0}));
    EXPECT_FALSE(tween.enabled);
    // Toggle picks the direction from where the tween sits and enables it again, as the next
    // frame's 25 shows.
    tween.Toggle();  // at the start: forward again
    EXPECT_EQ(tween.direction(), UITweener::Direction::Forward);
    EXPECT_EQ(Trace(1, 0.25), (Xs{25}));
}

// During the delay nothing is written, which is why the object starts at -5, outside the tween's
// own range. With 0.1875 s, the second frame ends at 0.25 s and overruns the delay by 0.0625 s,
// giving 6.25.
TEST_F(TweenTest, DelayHoldsTheObjectThenCountsFromTheDelaysEnd) {
    struct Case {
        float delay;
        Xs expected;  // x after each 0.125 s frame, starting at -5
    };
    const std::vector<Case> cases = {
        {0.25f, {-5, 0, 12.5f, 25}},        // ends on a frame boundary: the start value shows
        {0.1875f, {-5, 6.25f, 18.75f, 31.25f}},  // ends mid-frame: the rest of that frame counts
    };
    for (const auto& c : cases) {
        GameObject& obj = GameObject::Create("Delayed");
        obj.transform().localPosition = {-5, 0};
        auto& tween = obj.AddComponent<TweenPosition>();
        tween.from = {0, 0};
        tween.to = {100, 0};
        tween.delay = c.delay;
        Xs seen;
        for (int i = 0; i < 4; ++i) {
            world.Step(1, 0.125);
            seen.push_back(obj.transform().localPosition.x);
        }
        EXPECT_EQ(seen, c.expected) << "delay " << c.delay;
    }
}

// The first 0 is the untouched box and the second is the start value as the delay ends at 0.125 s.
// Each later frame of 0.0625 s is a quarter of the duration.
TEST_F(TweenTest, DelayComesBackWithARewindButNotWithEachLoop) {
    auto& tween = MakeTween(0.25, UITweener::Style::Loop);
    tween.delay = 0.125;
    EXPECT_EQ(Trace(5, 0.0625), (Xs{0, 0, 25, 50, 75}));  // x stays 0 while the delay runs
    EXPECT_EQ(Trace(3, 0.0625), (Xs{100, 25, 50}));       // wraps with no second delay
    // The rewind brings the delay back in full, so the opening 0, 0, 25 repeats.
    tween.ResetToBeginning();
    EXPECT_EQ(Trace(3, 0.0625), (Xs{0, 0, 25}));
}

// A frame that lands exactly on an end shows that end, and the wrap or turn happens on the next
// one: a loop gives 100 and then 25, never 0 in between. Neither style ever disables the tween.
TEST_F(TweenTest, StylesTraceTheirCycles) {
    struct Case {
        const char* name;
        UITweener::Style style;
        bool reverse;
        Xs expected;  // duration 0.5, frames of 0.125
    };
    const std::vector<Case> cases = {
        {"loop", UITweener::Style::Loop, false, {25, 50, 75, 100, 25, 50, 75, 100, 25}},
        {"loop reversed", UITweener::Style::Loop, true, {75, 50, 25, 0, 75, 50, 25, 0, 75}},
        {"ping-pong", UITweener::Style::PingPong, false, {25, 50, 75, 100, 75, 50, 25, 0, 25}},
        {"ping-pong reversed", UITweener::Style::PingPong, true, {75, 50, 25, 0, 25, 50, 75, 100, 75}},
    };
    for (const auto& c : cases) {
        GameObject& obj = GameObject::Create("Cycler");
        auto& tween = obj.AddComponent<TweenPosition>();
        // `from` is left at its default, which the expected values take to be zero.
        tween.to = {100, 0};
        tween.duration = 0.5;
        tween.style = c.style;
        if (c.reverse) {
            // Played in reverse first and rewound second, so that the run starts from the `to`
            // end.
            tween.PlayReverse();
            tween.ResetToBeginning();
        }
        Xs seen;
        for (int i = 0; i < 9; ++i) {
            world.Step(1, 0.125);
            seen.push_back(obj.transform().localPosition.x);
        }
        EXPECT_EQ(seen, c.expected) << c.name;
        EXPECT_TRUE(tween.enabled) << c.name;
    }
}

TEST_F(TweenTest, PingPongFoldsAStepLongerThanSeveralPasses) {
    auto& tween = MakeTween(0.25, UITweener::Style::PingPong);
    // 0.625 / 0.25 is 2.5 passes: one up, one down and half of a third, so the factor is 0.5 and
    // rising.
    world.Step(1, 0.625);  // up, down, and half way up again
    EXPECT_EQ(x(), 50);
    EXPECT_EQ(tween.direction(), UITweener::Direction::Forward);
    world.Step(1, 0.0625);
    EXPECT_EQ(x(), 75);
    // From 0.75 the step adds 0.75 to reach 1.5, which folds back to 0.5 with the direction
    // reversed.
    world.Step(1, 0.1875);  // over the top and half way down
    EXPECT_EQ(x(), 50);
    EXPECT_EQ(tween.direction(), UITweener::Direction::Reverse);
    // 1.5 passes: half a pass down to 0, then a full one up to 1. Landing exactly on the end
    // already turns the direction, so the following frame goes down to 75.
    world.Step(1, 0.375);  // off the bottom and exactly back to the top: heading down next
    EXPECT_EQ(x(), 100);
    EXPECT_EQ(tween.direction(), UITweener::Direction::Reverse);
    world.Step(1, 0.0625);
    EXPECT_EQ(x(), 75);
}

// Finish does its work inside the call: value, enabled flag and callback are checked with no step
// in between. It ends even a loop, which would not stop by itself, and it aims at `to` or `from`
// according to the direction.
TEST_F(TweenTest, FinishJumpsToTheEndOfTheDirectionAndReportsIt) {
    auto& tween = MakeTween(1, UITweener::Style::Loop);
    int finished = 0;
    tween.AddOnFinished([&] { ++finished; });
    world.Step(1, 0.25);
    tween.Finish();
    EXPECT_EQ(x(), 100);
    EXPECT_FALSE(tween.enabled);
    EXPECT_EQ(finished, 1);
    tween.PlayReverse();
    world.Step(1, 0.25);
    tween.Finish();
    EXPECT_EQ(x(), 0);
    EXPECT_EQ(finished, 2);
}

// The rate cannot be 1 / duration here, yet the jump still waits for a frame, so callbacks added
// after setup are heard. Begin with a duration of 0 differs: it applies its value at once.
TEST_F(TweenTest, ZeroDurationJumpsToTheEndOnTheNextFrame) {
    auto& tween = MakeTween(0);
    int finished = 0;
    tween.AddOnFinished([&] { ++finished; });
    EXPECT_EQ(finished, 0);
    world.Step(1, 0.125);
    EXPECT_EQ(x(), 100);
    EXPECT_EQ(finished, 1);
}

// The ends have to be exact so that a tween lands on its `from` and `to`; the middle gets a
// tolerance because sines are rounded. EaseIn at 0.5 is 1 - cos(45 degrees) = 0.2929, and BounceIn
// mirrors BounceOut: 1 - 0.765625 = 0.234375.
TEST_F(TweenTest, EasingMethodsShapeTheMiddleAndKeepTheEnds) {
    struct Case {
        UITweener::Method method;
        float atQuarter, atHalf;
    };
    const std::vector<Case> cases = {
        {UITweener::Method::Linear, 0.25f, 0.5f},
        {UITweener::Method::EaseIn, 0.0761205f, 0.2928932f},
        {UITweener::Method::EaseOut, 0.3826834f, 0.7071068f},
        {UITweener::Method::EaseInOut, 0.0908451f, 0.5f},
        {UITweener::Method::BounceOut, 0.4726563f, 0.765625f},
        {UITweener::Method::BounceIn, 0.0273438f, 0.234375f},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(UITweener::Ease(c.method, 0), 0);
        EXPECT_EQ(UITweener::Ease(c.method, 1), 1);
        EXPECT_NEAR(UITweener::Ease(c.method, 0.25f), c.atQuarter, 1e-5) << static_cast<int>(c.method);
        EXPECT_NEAR(UITweener::Ease(c.method, 0.5f), c.atHalf, 1e-5) << static_cast<int>(c.method);
    }
}

TEST_F(TweenTest, CurveShapesTheFactorAndMayOvershoot) {
    auto& tween = MakeTween(1);
    // Straight up to 1.5 at the middle, back down to 1.
    tween.animationCurve = engine::AnimationCurve({{0, 0}, {0.5f, 1.5f}, {1, 1}});
    // The keys are joined by straight lines: at 0.25 the curve is half way to 1.5, so x is 75, and
    // at 0.75 it is half way from 1.5 to 1, so x is 125. The factor is not clamped after the
    // curve.
    EXPECT_EQ(Trace(4, 0.25), (Xs{75, 150, 125, 100}));

    // Smoothstep at 0.25 is 3 x 0.0625 - 2 x 0.015625 = 0.15625. Times outside 0 to 1 hold the
    // nearest end value.
    auto eased = engine::AnimationCurve::FromJson("EaseInOut");
    ASSERT_TRUE(eased);
    EXPECT_EQ(eased->Evaluate(0.25f), 0.15625f);  // smoothstep
    EXPECT_EQ(eased->Evaluate(-1), 0);
    EXPECT_EQ(eased->Evaluate(2), 1);
    // A key may be an array or an object, and both forms may be mixed in one curve.
    auto keyed = engine::AnimationCurve::FromJson(nlohmann::json::parse("[[0, 0, 0, 0], {\"time\": 1, \"value\": 2}]"));
    ASSERT_TRUE(keyed);
    EXPECT_EQ(keyed->Evaluate(1), 2);
    std::string why;
    // A key with a time but no value is refused. The result is empty and the reason goes to `why`,
    // which callers may also leave out.
    EXPECT_FALSE(engine::AnimationCurve::FromJson(nlohmann::json::parse("[[0]]"), &why));
    EXPECT_NE(why.find("key"), std::string::npos);
    EXPECT_FALSE(engine::AnimationCurve::FromJson("Wobbly", &why));
    EXPECT_NE(why.find("Wobbly"), std::string::npos);
}

// At half scale a 0.25 s frame counts as 0.125 s, so x is 12.5 while the tween on the real clock
// reaches 25. At scale 0 the first stays put and the second gains 2 x 25.
TEST_F(TweenTest, GameClockScaleSlowsTweensUnlessTheyIgnoreIt) {
    auto& gameTween = MakeTween(1);
    GameObject& other = GameObject::Create("Other");
    auto& realTween = other.AddComponent<TweenPosition>();
    realTween.to = {100, 0};
    realTween.ignoreTimeScale = true;
    engine::Time::SetTimeScale(0.5);
    world.Step(1, 0.25);
    EXPECT_EQ(x(), 12.5f);
    EXPECT_EQ(other.transform().localPosition.x, 25);
    engine::Time::SetTimeScale(0);  // paused: only the real-clock tween moves
    world.Step(2, 0.25);
    EXPECT_EQ(x(), 12.5f);
    EXPECT_EQ(other.transform().localPosition.x, 75);
    (void)gameTween;
}

// ---- the finish list ----

TEST_F(TweenTest, OneShotCallbacksRunOnceAndRemovedOnesNotAtAll) {
    auto& tween = MakeTween(0.25);
    std::vector<std::string> calls;
    tween.AddOnFinished([&] { calls.push_back("always"); });
    tween.AddOnFinished([&] { calls.push_back("once"); }, true);
    // The returned id is the handle for removal; the callback itself is not compared.
    const auto removed = tween.AddOnFinished([&] { calls.push_back("removed"); });
    tween.RemoveOnFinished(removed);
    world.Step(1, 0.25);
    EXPECT_EQ(calls, (std::vector<std::string>{"always", "once"}));
    // Only "always" is left: the one-shot entry goes once it has run.
    EXPECT_EQ(tween.onFinishedCount(), 1u);
    tween.ResetToBeginning();
    tween.PlayForward();
    world.Step(1, 0.25);
    EXPECT_EQ(calls, (std::vector<std::string>{"always", "once", "always"}));
}

TEST_F(TweenTest, CallbacksChangingTheListDuringTheRunTakeEffectSafely) {
    auto& tween = MakeTween(0.25);
    std::vector<std::string> calls;
    // Declared before the first callback and captured by reference, since the id it has to remove
    // is only known after the second AddOnFinished.
    UITweener::CallbackId second = 0;
    tween.AddOnFinished([&] {
        calls.push_back("first");
        EXPECT_EQ(UITweener::current(), &tween);
        tween.AddOnFinished([&] { calls.push_back("added"); });  // from the next finish on
        tween.RemoveOnFinished(second);                           // not run this time
    });
    second = tween.AddOnFinished([&] { calls.push_back("second"); });
    tween.AddOnFinished([&] { calls.push_back("third"); });
    world.Step(1, 0.25);
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "third"}));
    EXPECT_EQ(UITweener::current(), nullptr);
    calls.clear();
    // In the second run "first" removes the same id again, which has no effect, and the entry
    // added in the first run now comes last, behind "third".
    tween.ResetToBeginning();
    tween.PlayForward();
    world.Step(1, 0.25);
    // "first" adds a second "added" on this run; it joins from the next one.
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "third", "added"}));
}

// The tween must be disabled before its callbacks run; if that came afterwards, it would undo the
// PlayForward made here. The callback is a one-shot because otherwise the end of the second leg
// would start yet another, and the tween would still be enabled at the end.
TEST_F(TweenTest, ACallbackMayRestartItsTweenForAPulse) {
    // 1.45 -> 1, then 1 -> 1.45: the second leg is started from the first leg's finish.
    auto& scale = box.AddComponent<engine::TweenScale>();
    scale.from = {1.5f, 1.5f, 1};
    scale.to = {1, 1, 1};
    scale.duration = 0.125;
    bool secondLeg = false;
    scale.AddOnFinished(
        [&] {
            secondLeg = true;
            scale.from = {1, 1, 1};
            scale.to = {1.5f, 1.5f, 1};
            // Rewinds after `from` and `to` are changed, so the value sampled is the new start, 1,
            // and the object does not jump between the legs.
            scale.ResetToBeginning();
            scale.PlayForward();
        },
        true);
    world.Step(1, 0.125);
    EXPECT_TRUE(secondLeg);
    EXPECT_TRUE(scale.enabled);
    EXPECT_EQ(box.transform().localScale.x, 1);
    // Half of the second leg: 1 + 0.5 x 0.5 = 1.25.
    world.Step(1, 0.0625);
    EXPECT_EQ(box.transform().localScale.x, 1.25f);
    world.Step(1, 0.0625);
    EXPECT_EQ(box.transform().localScale.x, 1.5f);
    EXPECT_FALSE(scale.enabled);
}

// Destroying the tween does not cut its list short: "after" still runs in the same finish. The
// component is gone once that step returns, the box keeps the last value written, and later frames
// call nothing.
TEST_F(TweenTest, ATweenDestroyedInItsOwnCallbackFinishesItsListAndGoes) {
    auto& tween = MakeTween(0.25);
    std::vector<std::string> calls;
    tween.AddOnFinished([&] {
        calls.push_back("destroy");
        GameObject::Destroy(tween);
    });
    tween.AddOnFinished([&] { calls.push_back("after"); });
    world.Step(1, 0.25);
    EXPECT_EQ(calls, (std::vector<std::string>{"destroy", "after"}));
    EXPECT_EQ(box.GetComponent<TweenPosition>(), nullptr);
    EXPECT_EQ(x(), 100);
    world.Step(2, 0.25);
    EXPECT_EQ(calls.size(), 2u);
}

// The position tween ends at 0.125 s and destroys the object; the scale tween would have ended at
// 0.25 s. The three extra frames run past that point to show that its callback never comes.
TEST_F(TweenTest, AnObjectDestroyedByItsTweensCallbackTakesItsTweensWithIt) {
    GameObject& icon = GameObject::Create("Icon");
    auto& a = icon.AddComponent<TweenPosition>();
    a.to = {10, 0};
    a.duration = 0.125;
    auto& b = icon.AddComponent<engine::TweenScale>();
    b.to = {2, 2, 2};
    b.duration = 0.25;
    int bFinished = 0;
    b.AddOnFinished([&] { ++bFinished; });
    a.AddOnFinished([&] { GameObject::Destroy(icon); });
    world.Step(1, 0.125);
    world.Step(3, 0.125);
    EXPECT_EQ(GameObject::Find("Icon"), nullptr);
    EXPECT_EQ(bFinished, 0);
}

// ---- concrete tweens ----

TEST_F(TweenTest, AlphaDrivesThePanelWhenThereIsOneOtherwiseTheWidget) {
    GameObject& window = GameObject::Create("Window");
    auto& panel = window.AddComponent<engine::UIPanel>();
    auto& bg = window.AddComponent<engine::UISprite>();
    GameObject& label = GameObject::Create("Label", &window);
    auto& sprite = label.AddComponent<engine::UISprite>();

    auto& fadeWindow = window.AddComponent<engine::TweenAlpha>();
    fadeWindow.from = 1;
    fadeWindow.to = 0;
    fadeWindow.duration = 0.5;
    auto& fadeLabel = label.AddComponent<engine::TweenAlpha>();
    fadeLabel.from = 0;
    fadeLabel.to = 1;
    fadeLabel.duration = 0.5;
    world.Step(1, 0.125);
    EXPECT_EQ(panel.alpha, 0.75f);
    EXPECT_EQ(bg.alpha, 1);  // fades through its panel
    EXPECT_EQ(sprite.alpha, 0.25f);
    EXPECT_EQ(sprite.FinalAlpha(), 0.25f * 0.75f);

    GameObject& bare = GameObject::Create("Bare");
    // With neither panel nor widget on the object, value() stays at 1 even after the full
    // duration.
    auto& nothing = engine::TweenAlpha::Begin(bare, 0.25, 0);
    world.Step(2, 0.125);
    EXPECT_EQ(nothing.value(), 1);  // nothing to fade, nothing broken
}

// Three whole turns look the same as none once angles are reduced to 360 degrees, so the plain
// numbers are interpolated: half of 1080 is 540.
TEST_F(TweenTest, RotationInterpolatesAnglesSoSeveralTurnsAreKept) {
    auto& spin = engine::TweenRotation::Begin(box, 1, {0, 0, 1080});
    world.Step(1, 0.5);
    EXPECT_EQ(box.transform().localEulerAngles.z, 540);
    world.Step(1, 0.5);
    EXPECT_EQ(box.transform().localEulerAngles.z, 1080);
    EXPECT_FALSE(spin.enabled);
}

TEST_F(TweenTest, WorldSpacePositionMovesThroughAScaledParent) {
    GameObject& parent = GameObject::Create("Board");
    parent.transform().localPosition = {100, 0};
    parent.transform().localScale = {2, 2, 1};
    GameObject& piece = GameObject::Create("Piece", &parent);
    // The last argument selects world space, so `from` is read as the piece's world position,
    // which is its parent's 100. The end is converted back to local: (300 - 100) / 2 = 100 and 40
    // / 2 = 20.
    auto& move = TweenPosition::Begin(piece, 0.5, {300, 40}, true);
    EXPECT_EQ(move.from, (Vector3{100, 0, 0}));
    world.Step(2, 0.25);
    EXPECT_EQ(piece.transform().position(), (Vector3{300, 40, 0}));
    EXPECT_EQ(piece.transform().localPosition, (Vector3{100, 20, 0}));
}

// Begin takes over whatever tween the object already has, so it must clear what the previous user
// left: the ping-pong style goes back to Once and the old callback is dropped. The new run starts
// at 0.75, where the first was interrupted, and so does not jump.
TEST_F(TweenTest, BeginReusesTheTweenStartsFromTheCurrentValueAndDropsOldCallbacks) {
    box.transform().localScale = {0.5f, 0.5f, 1};
    auto& first = engine::TweenScale::Begin(box, 0.5, {1, 1, 1});
    int oldCalls = 0;
    first.AddOnFinished([&] { ++oldCalls; });
    first.style = UITweener::Style::PingPong;
    world.Step(1, 0.25);
    EXPECT_EQ(box.transform().localScale.x, 0.75f);
    auto& second = engine::TweenScale::Begin(box, 0.25, {2, 2, 1});
    EXPECT_EQ(&first, &second);
    EXPECT_EQ(second.style, UITweener::Style::Once);
    EXPECT_EQ(second.from.x, 0.75f);
    world.Step(1, 0.25);
    EXPECT_EQ(box.transform().localScale.x, 2);
    EXPECT_EQ(oldCalls, 0);

    // With no duration, Begin sets the value inside the call and leaves the tween disabled; no
    // step is needed.
    auto& instant = TweenPosition::Begin(box, 0, {9, 9});
    EXPECT_EQ(box.transform().localPosition, (Vector3{9, 9, 0}));
    EXPECT_FALSE(instant.enabled);
}

// Time spent disabled or inactive is not made up later: after each pause of two frames the next
// one adds just 25.
TEST_F(TweenTest, ADisabledTweenWaitsAndResumesWhereItStopped) {
    auto& tween = MakeTween(1);
    world.Step(1, 0.25);
    tween.enabled = false;
    world.Step(2, 0.25);
    EXPECT_EQ(x(), 25);
    tween.enabled = true;
    world.Step(1, 0.25);
    EXPECT_EQ(x(), 50);
    box.SetActive(false);  // an inactive object's tween waits too
    world.Step(2, 0.25);
    box.SetActive(true);
    world.Step(1, 0.25);
    EXPECT_EQ(x(), 75);
}

// ---- templates ----

TEST_F(TweenTest, TemplatesConfigureEveryTweenAndReportWhatTheyCannotRead) {
    // Needed because templates look components up by their type name; the tests above add them
    // directly in code.
    engine::RegisterTweenComponents();
    const auto tree = nlohmann::json::parse(R"({"name": "Plate", "components": [
        {"type": "UIPanel"},
        {"type": "TweenAlpha", "from": 1, "to": 0, "duration": 0.2, "enabled": false}],
      "children": [
        {"name": "Bg", "components": [{"type": "UISprite"},
          {"type": "TweenScale", "from": [1, 1], "to": [1.2, 1.2], "duration": 0.5, "style": "PingPong",
           "method": "EaseInOut", "curve": [[0, 0], [1, 1]], "startDelay": 0.25, "ignoreTimeScale": true}]},
        {"name": "Lid", "components": [{"type": "TweenRotation", "to": -90, "duration": 0.3, "enabled": false}]},
        {"name": "Box", "components": [{"type": "TweenPosition", "from": [0, 300], "to": [0, 0], "worldSpace": true,
                                        "enabled": false}]},
        {"name": "Odd", "components": [{"type": "TweenScale", "style": "Sometimes", "method": "Wobble", "curve": [[0]]}]}]})");
    // Unreadable values on "Odd" do not stop the build; they show up as log entries.
    GameObject* root = engine::Templates::InstantiateJson(tree, "SubItems/PlateTest");
    ASSERT_NE(root, nullptr);

    auto* fade = root->GetComponent<engine::TweenAlpha>();
    ASSERT_NE(fade, nullptr);
    EXPECT_EQ(fade->to, 0);
    EXPECT_EQ(fade->duration, 0.2f);
    EXPECT_FALSE(fade->enabled);
    auto* pulse = root->FindChild("Bg")->GetComponent<engine::TweenScale>();
    ASSERT_NE(pulse, nullptr);
    // Two numbers are enough for a vector, and the missing z depends on the tween: 1 for a scale,
    // 0 for a position. A single number for a rotation is taken as the z angle.
    EXPECT_EQ(pulse->to, (Vector3{1.2f, 1.2f, 1}));
    EXPECT_EQ(pulse->style, UITweener::Style::PingPong);
    EXPECT_EQ(pulse->method, UITweener::Method::EaseInOut);
    EXPECT_EQ(pulse->delay, 0.25f);
    EXPECT_TRUE(pulse->ignoreTimeScale);
    EXPECT_EQ(pulse->animationCurve.keys().size(), 2u);
    auto* lid = root->FindChild("Lid")->GetComponent<engine::TweenRotation>();
    ASSERT_NE(lid, nullptr);
    EXPECT_EQ(lid->to, (Vector3{0, 0, -90}));
    auto* drop = root->FindChild("Box")->GetComponent<TweenPosition>();
    ASSERT_NE(drop, nullptr);
    EXPECT_TRUE(drop->worldSpace);
    EXPECT_EQ(drop->from, (Vector3{0, 300, 0}));

    // One entry each for the style, the method and the curve of "Odd", all carrying the template's
    // path.
    EXPECT_EQ(world.log().Count("SubItems/PlateTest"), 3u);
    EXPECT_TRUE(world.log().Contains("unknown tween style 'Sometimes' on 'Odd'"));
    EXPECT_TRUE(world.log().Contains("unknown tween method 'Wobble' on 'Odd'"));
    EXPECT_TRUE(world.log().Contains("tween curve on 'Odd'"));

    // The disabled fade sits still until played; the enabled pulse waits out its delay.
    world.Step(2, 0.125);
    // The two frames add up to 0.25 s, exactly the pulse's delay, so its scale is still at the
    // start value of 1.
    EXPECT_EQ(root->GetComponent<engine::UIPanel>()->alpha, 1);
    EXPECT_EQ(root->FindChild("Bg")->transform().localScale.x, 1);
    fade->PlayForward();
    // Half of the 0.2 s fade. 0.1 has no exact binary form, hence the tolerance here.
    world.Step(1, 0.1);
    EXPECT_NEAR(root->GetComponent<engine::UIPanel>()->alpha, 0.5f, 1e-6);
}

}  // namespace
