// Routines: game-time waits, next-frame waits, nesting, and ownership by their component.
#include "TestWorld.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

#include <gtest/gtest.h>

using engine::GameObject;
using engine::NextFrame;
using engine::Routine;
using engine::WaitForSeconds;
using testing_support::TestWorld;

namespace {

// Runs small coroutines on a bare component and steps a test world to see when they resume,
// finish, stop or fail. The coroutines report through pointers to counters, lists and flags that
// live in the test body, so those variables must last as long as the world is stepped. Each test
// creates the world first, then the host object, starts its routines and advances time. Checks
// placed before the first step cover what StartRoutine does at once.
struct Host : engine::Component {};

// Has no end of its own: it runs until it is stopped or its component goes away. The wait comes
// before the count, so nothing is counted at time zero.
Routine CountEvery(double seconds, int* counter) {
    while (true) {
        co_await WaitForSeconds{seconds};
        ++*counter;
    }
}

Routine MarkThenWaitFrame(std::vector<std::int64_t>* frames) {
    frames->push_back(engine::Time::frameCount());
    co_await NextFrame{};
    frames->push_back(engine::Time::frameCount());
}

Routine Inner(std::vector<std::string>* log) {
    log->push_back("inner start");
    co_await WaitForSeconds{1.0};
    log->push_back("inner end");
}

Routine Outer(std::vector<std::string>* log) {
    log->push_back("outer start");
    co_await Inner(log);
    log->push_back("outer end");
}

Routine Throws() {
    // Without this wait the exception would be raised during StartRoutine itself; with it, the
    // throw happens on a later frame.
    co_await NextFrame{};
    throw std::runtime_error("routine broke");
}

// Has no handler, so the exception from the inner routine leaves this one as well.
Routine ThrowsInside() { co_await Throws(); }

Routine CatchesInner(bool* caught) {
    try {
        co_await Throws();
    } catch (const std::runtime_error&) {
        *caught = true;
    }
}

TEST(RoutineTest, WaitForSecondsCountsGameTime) {
    TestWorld world;
    auto& host = GameObject::Create("Host").AddComponent<Host>();
    int count = 0;
    host.StartRoutine(CountEvery(0.5, &count));
    // That is 16 frames, with the half-second waits ending on frames 4, 8, 12 and 16.
    world.StepSeconds(2.0, 0.125);  // exact binary steps: the waits end on frame boundaries
    EXPECT_EQ(count, 4);
    engine::Time::SetTimeScale(0);  // paused: no game time passes
    world.Step(100);
    EXPECT_EQ(count, 4);
}

TEST(RoutineTest, FirstStepRunsAtOnceAndNextFrameResumesOneFrameLater) {
    TestWorld world;
    auto& host = GameObject::Create("Host").AddComponent<Host>();
    std::vector<std::int64_t> frames;
    host.StartRoutine(MarkThenWaitFrame(&frames));
    // The first entry is there before any step. ASSERT is used because the elements are indexed
    // further down.
    ASSERT_EQ(frames.size(), 1u);
    world.Step();
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_EQ(frames[1], frames[0] + 1);
    EXPECT_EQ(host.runningRoutineCount(), 0u);
}

TEST(RoutineTest, AwaitedRoutineRunsToItsEndBeforeTheCallerGoesOn) {
    TestWorld world;
    auto& host = GameObject::Create("Host").AddComponent<Host>();
    std::vector<std::string> log;
    host.StartRoutine(Outer(&log));
    EXPECT_EQ(log, (std::vector<std::string>{"outer start", "inner start"}));
    // One step more than the wait needs, because adding up 0.1 in binary may land just short of
    // 1.0.
    world.StepSeconds(1.1, 0.1);
    EXPECT_EQ(log, (std::vector<std::string>{"outer start", "inner start", "inner end", "outer end"}));
}

TEST(RoutineTest, RoutinesStopWithTheirComponent) {
    TestWorld world;
    auto& host = GameObject::Create("Host").AddComponent<Host>();
    int count = 0;
    host.StartRoutine(CountEvery(0.1, &count));
    world.StepSeconds(0.35, 0.05);
    const int before = count;
    // From the next step on, host refers to a destroyed component and must not be used.
    GameObject::Destroy(host.gameObject());
    world.StepSeconds(1.0, 0.05);
    EXPECT_EQ(count, before);
}

TEST(RoutineTest, StopRoutineEndsOnlyThatRoutine) {
    TestWorld world;
    auto& host = GameObject::Create("Host").AddComponent<Host>();
    int a = 0, b = 0;
    auto idA = host.StartRoutine(CountEvery(0.1, &a));
    host.StartRoutine(CountEvery(0.1, &b));
    world.StepSeconds(0.25, 0.05);
    host.StopRoutine(idA);
    // Both counts are taken after the stop: a must stay where it is, while b has five more
    // intervals in which to grow.
    const int aBefore = a, bBefore = b;
    world.StepSeconds(0.5, 0.05);
    EXPECT_EQ(a, aBefore);
    EXPECT_GT(b, bBefore);
}

TEST(RoutineTest, ExceptionsStopTheRoutineAndReachAnAwaitingCaller) {
    TestWorld world;
    auto& host = GameObject::Create("Host").AddComponent<Host>();
    bool caught = false;
    host.StartRoutine(CatchesInner(&caught));
    host.StartRoutine(ThrowsInside());
    // The inner routine waits one frame before it throws, so starting alone is not enough to reach
    // the exception.
    world.Step(2);
    EXPECT_TRUE(caught);
    EXPECT_EQ(host.runningRoutineCount(), 0u);
    // The first routine handles its exception, but nobody catches the second one's, so that has to
    // turn up in the log.
    EXPECT_TRUE(world.log().Contains("routine broke"));
}

}  // namespace
