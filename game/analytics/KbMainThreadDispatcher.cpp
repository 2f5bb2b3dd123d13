#include "game/analytics/KbMainThreadDispatcher.h"

#include <memory>

namespace KibanaEvent {

KbMainThreadDispatcher::Queue& KbMainThreadDispatcher::executionQueue() {
    static Queue queue;
    return queue;
}

void KbMainThreadDispatcher::Push(Action action) {
    auto& q = executionQueue();
    std::lock_guard guard(q.lock);
    // Work queued for a world that was reset must not run in the next one.
    if (!q.resetRegistered) {
        q.resetRegistered = true;
        engine::ResetRegistry::Add([] {
            auto& queue = executionQueue();
            std::lock_guard reguard(queue.lock);
            queue.actions.clear();
            queue.resetRegistered = false;
        });
    }
    q.actions.push_back(std::move(action));
}

void KbMainThreadDispatcher::Enqueue(engine::Routine routine) {
    if (!routine.valid()) return;
    // std::function needs a copyable target; the routine rides in a shared holder.
    auto holder = std::make_shared<engine::Routine>(std::move(routine));
    Push([holder](KbMainThreadDispatcher& dispatcher) {
        if (holder->valid()) dispatcher.StartRoutine(std::move(*holder));
    });
}

void KbMainThreadDispatcher::Enqueue(std::function<void()> action) {
    if (!action) return;
    Push([run = std::move(action)](KbMainThreadDispatcher& dispatcher) mutable {
        dispatcher.StartRoutine(RunAction(std::move(run)));
    });
}

engine::Routine KbMainThreadDispatcher::RunAction(std::function<void()> action) {
    action();
    co_await engine::NextFrame{};
}

std::size_t KbMainThreadDispatcher::PendingCount() {
    auto& q = executionQueue();
    std::lock_guard guard(q.lock);
    return q.actions.size();
}

void KbMainThreadDispatcher::Update() {
    // Take the batch under the lock and run it outside, so an action may enqueue the next one
    // (the periodic check does) without waiting on itself.
    std::deque<Action> batch;
    {
        auto& q = executionQueue();
        std::lock_guard guard(q.lock);
        batch.swap(q.actions);
    }
    for (auto& action : batch) action(*this);
}

}  // namespace KibanaEvent
