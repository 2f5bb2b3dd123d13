// The main-thread queue: work from any thread runs in the next frame on the main thread.
#include "TestWorld.h"

#include "game/core/dispatch/MainDispatcher.h"

#include <gtest/gtest.h>

#include <thread>

using testing_support::TestWorld;

namespace {

// The pointers must stay valid for as long as the routine can resume. The thread id is stored
// once, on the first resume, while the count goes up before each wait.
engine::Routine Ticker(int* ticks, std::thread::id* ranOn) {
    *ranOn = std::this_thread::get_id();
    while (true) {
        ++*ticks;
        co_await engine::WaitForSeconds{1.0};
    }
}

TEST(MainDispatcherTest, RoutineQueuedFromABackgroundThreadStartsNextFrameOnTheMainThread) {
    TestWorld world;
    MainDispatcher::Instance().Active();
    int ticks = 0;
    std::thread::id ranOn;
    std::thread worker([&] { MainDispatcher::Enqueue(Ticker(&ticks, &ranOn)); });
    // Joining first means the zero below shows that the work is waiting for a frame, not that the
    // worker was slow.
    worker.join();
    EXPECT_EQ(ticks, 0) << "nothing runs before the next frame";
    world.Step();
    EXPECT_EQ(ticks, 1) << "the first step runs when dequeued";
    EXPECT_EQ(ranOn, std::this_thread::get_id());
    // The waits end near 1.0 and 2.0 seconds, so two more ticks follow the first; the extra 0.05
    // leaves room for frame rounding.
    world.StepSeconds(2.05, 0.05);
    EXPECT_EQ(ticks, 3);
}

TEST(MainDispatcherTest, CallbacksRunInOrderAndCallbacksQueuedWhileDrainingRunTheSameFrame) {
    TestWorld world;
    MainDispatcher::Instance().Active();
    std::vector<int> order;
    MainDispatcher::Enqueue([&] {
        order.push_back(1);
        // Queued while 1 is running, this lands behind 2, which was already waiting, hence the
        // order 1, 2, 3 in a single frame.
        MainDispatcher::Enqueue([&] { order.push_back(3); });
    });
    MainDispatcher::Enqueue([&] { order.push_back(2); });
    world.Step();
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(MainDispatcher::PendingCount(), 0u);
}

TEST(MainDispatcherTest, ManyThreadsEnqueueSafely) {
    TestWorld world;
    MainDispatcher::Instance().Active();
    std::atomic<int> ran{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t) {
        threads.emplace_back([&] {
            for (int i = 0; i < 200; ++i) MainDispatcher::Enqueue([&] { ++ran; });
        });
    }
    // All threads must finish before the one Step, or late callbacks would miss it. 8 threads
    // times 200 gives 1600, so a lost or repeated callback changes the total.
    for (auto& t : threads) t.join();
    world.Step();
    EXPECT_EQ(ran.load(), 1600);
}

}  // namespace
