#pragma once
// The queue behind a main-thread dispatcher component: work pushed from any thread, run by the
// owner in its update. A world reset drops what was queued for the old world.
#include "engine/core/ResetRegistry.h"
#include "engine/core/Routine.h"

#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <utility>

template <typename Owner>
class MainThreadQueue {
public:
    using Action = std::function<void(Owner&)>;

    void Push(Action action) {
        std::lock_guard guard(lock_);
        if (!resetRegistered_) {
            resetRegistered_ = true;
            engine::ResetRegistry::Add([this] {
                std::lock_guard reguard(lock_);
                actions_.clear();
                resetRegistered_ = false;
            });
        }
        actions_.push_back(std::move(action));
    }

    // A routine starts on the owner when it is dequeued.
    void PushRoutine(engine::Routine routine) {
        if (!routine.valid()) return;
        // std::function needs a copyable target; the routine rides in a shared holder.
        auto holder = std::make_shared<engine::Routine>(std::move(routine));
        Push([holder](Owner& owner) {
            if (holder->valid()) owner.StartRoutine(std::move(*holder));
        });
    }

    // A callback runs at once when dequeued, inside a routine that ends a frame later.
    void PushCallback(std::function<void()> callback) {
        if (!callback) return;
        Push([run = std::move(callback)](Owner& owner) mutable { owner.StartRoutine(RunCallback(std::move(run))); });
    }

    std::size_t Size() {
        std::lock_guard guard(lock_);
        return actions_.size();
    }

    // Runs the queue on `owner`, including what its actions queue meanwhile on this thread.
    void DrainAll(Owner& owner) {
        std::lock_guard guard(lock_);
        while (!actions_.empty()) {
            auto action = std::move(actions_.front());
            actions_.pop_front();
            action(owner);
        }
    }

    // Runs only what was queued before the call, outside the lock: work an action queues waits
    // for the next frame.
    void DrainQueued(Owner& owner) {
        std::deque<Action> batch;
        {
            std::lock_guard guard(lock_);
            batch.swap(actions_);
        }
        for (auto& action : batch) action(owner);
    }

private:
    static engine::Routine RunCallback(std::function<void()> callback) {
        callback();
        co_await engine::NextFrame{};
    }

    std::recursive_mutex lock_;
    std::deque<Action> actions_;
    bool resetRegistered_ = false;
};
