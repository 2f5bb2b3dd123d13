#pragma once
// The front of a main-thread dispatcher: a persistent component that runs work queued from any
// thread in its update. Enqueue is safe from any thread. Each dispatcher is its own object with
// its own queue (the game's MainDispatcher, the event client's KbMainThreadDispatcher, which
// carries that client's routines); they differ only in what one frame runs.
#include "engine/core/Routine.h"
#include "game/core/MonoSingleton.h"
#include "game/core/dispatch/MainThreadQueue.h"

#include <cstddef>
#include <functional>
#include <utility>

enum class DispatchFrame {
    // Everything queued, including what the actions queue meanwhile on the main thread.
    All,
    // Only what was queued before the frame: an action may queue the next one (a periodic
    // check does) without running it in the same frame.
    QueuedBefore,
};

template <typename Self, DispatchFrame Frame>
class MainThreadDispatcher : public MonoSingleton<Self> {
public:
    // Queues a routine; it starts on the dispatcher when dequeued (its first step runs then).
    static void Enqueue(engine::Routine routine) { Queue().PushRoutine(std::move(routine)); }
    // Queues a callback; it runs at once when dequeued, wrapped in a routine that ends a frame later.
    static void Enqueue(std::function<void()> action) { Queue().PushCallback(std::move(action)); }
    // Does nothing: reading Instance and calling it makes sure the dispatcher exists.
    void Active() {}

    // Number of queued actions not yet run (tests).
    static std::size_t PendingCount() { return Queue().Size(); }

protected:
    void Update() override {
        Self& self = static_cast<Self&>(*this);
        if constexpr (Frame == DispatchFrame::All) {
            Queue().DrainAll(self);
        } else {
            Queue().DrainQueued(self);
        }
    }

private:
    static MainThreadQueue<Self>& Queue() {
        static MainThreadQueue<Self> queue;
        return queue;
    }
};
