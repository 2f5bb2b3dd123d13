#pragma once
// The event client's own main-thread queue: a persistent component that runs queued actions
// once per frame and carries the reporters' periodic routines. Enqueue is safe from any thread.
#include "engine/core/Routine.h"
#include "game/core/MonoSingleton.h"
#include "game/core/dispatch/MainThreadQueue.h"

#include <functional>

namespace KibanaEvent {

class KbMainThreadDispatcher : public MonoSingleton<KbMainThreadDispatcher> {
public:
    // Queues a routine; it starts on this component in the next frame.
    static void Enqueue(engine::Routine routine);
    // Queues an action; in the next frame it runs at once inside a routine that ends a frame later.
    static void Enqueue(std::function<void()> action);
    // Does nothing: calling it through Instance() makes sure the component exists.
    void Active() {}

    // Actions queued and not yet run (tests).
    static std::size_t PendingCount();

protected:
    void Update() override;

private:
    static MainThreadQueue<KbMainThreadDispatcher>& executionQueue();
};

}  // namespace KibanaEvent
