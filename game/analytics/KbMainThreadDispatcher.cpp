#include "game/analytics/KbMainThreadDispatcher.h"

namespace KibanaEvent {

MainThreadQueue<KbMainThreadDispatcher>& KbMainThreadDispatcher::executionQueue() {
    static MainThreadQueue<KbMainThreadDispatcher> queue;
    return queue;
}

void KbMainThreadDispatcher::Enqueue(engine::Routine routine) { executionQueue().PushRoutine(std::move(routine)); }

void KbMainThreadDispatcher::Enqueue(std::function<void()> action) { executionQueue().PushCallback(std::move(action)); }

std::size_t KbMainThreadDispatcher::PendingCount() { return executionQueue().Size(); }

// Only what was queued before this frame runs, so an action may queue the next one (the
// periodic check does) without running it in the same frame.
void KbMainThreadDispatcher::Update() { executionQueue().DrainQueued(*this); }

}  // namespace KibanaEvent
