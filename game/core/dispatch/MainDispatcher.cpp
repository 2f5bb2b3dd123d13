#include "game/core/dispatch/MainDispatcher.h"

MainDispatcher::Queue& MainDispatcher::executionQueue() {
    static Queue queue;
    return queue;
}

void MainDispatcher::Push(Action action) {
    auto& q = executionQueue();
    std::lock_guard lock(q.lock);
    // A reset world must not run work queued for the previous one.
    if (!q.resetRegistered) {
        q.resetRegistered = true;
        engine::ResetRegistry::Add([] {
            auto& queue = executionQueue();
            std::lock_guard relock(queue.lock);
            queue.actions.clear();
            queue.resetRegistered = false;
        });
    }
    q.actions.push_back(std::move(action));
}

void MainDispatcher::Enqueue(engine::Routine action) {
    if (!action.valid()) return;
    // std::function needs a copyable target; the routine rides in a shared holder.
    auto holder = std::make_shared<engine::Routine>(std::move(action));
    Push([holder](MainDispatcher& dispatcher) {
        if (holder->valid()) dispatcher.StartRoutine(std::move(*holder));
    });
}

void MainDispatcher::Enqueue(std::function<void()> action) {
    if (!action) return;
    Push([callback = std::move(action)](MainDispatcher& dispatcher) mutable {
        dispatcher.StartRoutine(RunCallback(std::move(callback)));
    });
}

engine::Routine MainDispatcher::RunCallback(std::function<void()> callback) {
    callback();
    co_await engine::NextFrame{};
}

std::size_t MainDispatcher::PendingCount() {
    auto& q = executionQueue();
    std::lock_guard lock(q.lock);
    return q.actions.size();
}

void MainDispatcher::Update() {
    auto& q = executionQueue();
    std::lock_guard lock(q.lock);
    // Actions queued while draining (same thread) run in this frame too.
    while (!q.actions.empty()) {
        auto action = std::move(q.actions.front());
        q.actions.pop_front();
        action(*this);
    }
}
