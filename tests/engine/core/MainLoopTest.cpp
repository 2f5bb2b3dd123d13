// The main loop's clock: game time follows the wall clock whatever the frame rate, in ticks of
// one size. The wall clock is faked: a frame "costs" what the case says, the sleep jumps ahead.
#include "TestWorld.h"

#include "engine/core/MainLoop.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

using engine::MainLoop;
using engine::MainLoopOptions;
using engine::Time;
using engine::World;
using testing_support::TestWorld;

namespace {

struct FakeFrames {
    double wall = 1000;    // seconds on the faked steady clock
    double frameCost = 0;  // wall time every frame's drawing takes
    std::set<double> steps;
    std::int64_t frames = 0;

    MainLoopOptions Options(double seconds, double speed) {
        MainLoopOptions o;
        o.seconds = seconds;
        o.speed = speed;
        o.now = [this] { return wall; };
        o.sleepUntil = [this](double until) { wall = std::max(wall, until); };
        return o;
    }
    std::function<void()> AfterFrame() {
        return [this] {
            ++frames;
            wall += frameCost;
        };
    }
};

class MainLoopTest : public ::testing::Test {
protected:
    void SetUp() override {
        hook = World::Current().AddEndOfFrameHook([this] { clock.steps.insert(std::round(Time::deltaTime() * 1e9) / 1e9); });
    }
    void TearDown() override { World::Current().RemoveEndOfFrameHook(hook); }
    TestWorld world;
    FakeFrames clock;
    std::size_t hook = 0;
};

TEST_F(MainLoopTest, GameTimeFollowsTheWallClockAtAnyFrameRate) {
    struct Case {
        const char* name;
        double frameCost;  // wall seconds a frame takes
        double speed;
        double expectedFps;
    };
    const Case cases[] = {
        {"60 fps", 0.004, 1, 60},
        {"30 fps (a slow renderer)", 1.0 / 30, 1, 30},
        {"22 fps", 0.045, 1, 22.2},
        {"fast-forward at 30 fps", 1.0 / 30, 4, 30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        World::Reset();
        Time::Reset();
        hook = World::Current().AddEndOfFrameHook([this] { clock.steps.insert(std::round(Time::deltaTime() * 1e9) / 1e9); });
        clock = FakeFrames{};
        clock.frameCost = c.frameCost;
        const double start = clock.wall;
        const double gameSeconds = 60 * c.speed;
        MainLoop::Run(clock.Options(gameSeconds, c.speed), {}, clock.AfterFrame());
        const double wall = clock.wall - start;
        EXPECT_NEAR(Time::time(), gameSeconds, 1e-6);
        EXPECT_NEAR(wall, 60, 60 * 0.01) << "game time drifted from the wall clock";
        EXPECT_NEAR(static_cast<double>(clock.frames) / wall, c.expectedFps, c.expectedFps * 0.02);
        // One tick size for the whole run, never more than a 60th of a second per wall frame.
        ASSERT_EQ(clock.steps.size(), 1u);
        EXPECT_NEAR(*clock.steps.begin(), c.speed / 60 / std::ceil(c.speed), 1e-9);
    }
}

TEST_F(MainLoopTest, AStallCountsAsAQuarterSecondAtMost) {
    int frame = 0;
    auto afterFrame = [&] {
        clock.wall += ++frame == 10 ? 5.0 : 0.004;  // the tenth frame hangs for five seconds
    };
    MainLoop::Run(clock.Options(0, 1), [&] {
        if (frame == 12) World::Current().RequestQuit();
    }, afterFrame);
    // Eleven ordinary frames plus a quarter second of catch-up, not five seconds of it.
    EXPECT_NEAR(Time::time(), 11.0 / 60 + MainLoop::kMaxFrameSeconds, 1.0 / 60 + 1e-9);
}

TEST_F(MainLoopTest, UnpacedRunsStepOneFrameOfGameTimePerFrameWhateverTheClock) {
    auto options = clock.Options(0, 100);
    options.frames = 3600 * 60;  // an hour of game time in ticks
    options.paced = false;
    options.now = [] { return 0.0; };  // a clock that never moves: the steps must not depend on it
    int frames = 0;
    const auto ticks = MainLoop::Run(options, {}, [&] { ++frames; });
    EXPECT_EQ(ticks, 3600 * 60);
    EXPECT_EQ(frames, 3600 * 60 / 100);
    ASSERT_EQ(clock.steps.size(), 1u);
    EXPECT_NEAR(*clock.steps.begin(), 1.0 / 60, 1e-9);
}

TEST_F(MainLoopTest, NoSleepAfterTheLastFrame) {
    int sleeps = 0;
    auto options = clock.Options(0, 1);
    options.frames = 3;
    options.sleepUntil = [&](double until) {
        ++sleeps;
        clock.wall = until;
    };
    EXPECT_EQ(MainLoop::Run(options), 3);
    EXPECT_EQ(sleeps, 2);
}

}  // namespace
