#include "game/core/dispatch/MainDispatcher.h"

MainThreadQueue<MainDispatcher>& MainDispatcher::executionQueue() {
    static MainThreadQueue<MainDispatcher> queue;
    return queue;
}

void MainDispatcher::Enqueue(engine::Routine action) { executionQueue().PushRoutine(std::move(action)); }

void MainDispatcher::Enqueue(std::function<void()> action) { executionQueue().PushCallback(std::move(action)); }

std::size_t MainDispatcher::PendingCount() { return executionQueue().Size(); }

// Actions queued while draining (same thread) run in this frame too.
void MainDispatcher::Update() { executionQueue().DrainAll(*this); }
