#pragma once
// Runs queued work on the main thread. Plain managers use it to run timed routines (box
// delivery, speed-up countdown), background threads use it to get back onto the main thread.
// Enqueue is safe from any thread; everything queued runs in the next frame's update.
#include "engine/core/Routine.h"
#include "game/core/MonoSingleton.h"
#include "game/core/dispatch/MainThreadQueue.h"

#include <functional>

class MainDispatcher : public MonoSingleton<MainDispatcher> {
public:
    // Queues a routine; it starts on the dispatcher (its first step runs when it is dequeued).
    static void Enqueue(engine::Routine action);
    // Queues a callback; it runs at once when dequeued, wrapped in a routine that ends a frame later.
    static void Enqueue(std::function<void()> action);
    // Does nothing: reading Instance and calling it makes sure the dispatcher exists.
    void Active() {}

    // Number of queued actions not yet run (tests).
    static std::size_t PendingCount();

protected:
    void Update() override;

private:
    static MainThreadQueue<MainDispatcher>& executionQueue();
};
