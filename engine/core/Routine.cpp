/*
 * Records what each co_await waits for in the coroutine's promise, and resumes the coroutine from
 * Tick once the frame, time and condition all allow it. Begin runs the first stretch; after that a
 * Tick resumes at most one wait.
 */
#include "engine/core/Routine.h"

#include "engine/core/Time.h"

namespace engine {

std::suspend_always Routine::promise_type::await_transform(WaitForSeconds wait) {
    wakeTime = Time::time() + wait.seconds;
    wakeFrame = Time::frameCount() + 1;
    wakeCondition = nullptr;
    return {};
}

std::suspend_always Routine::promise_type::await_transform(NextFrame) {
    wakeTime = 0;
    wakeFrame = Time::frameCount() + 1;
    wakeCondition = nullptr;
    return {};
}

std::suspend_always Routine::promise_type::await_transform(WaitUntil wait) {
    wakeTime = 0;
    wakeFrame = Time::frameCount() + 1;
    wakeCondition = std::move(wait.condition);
    return {};
}

void Routine::Begin() {
    if (!handle_ || handle_.done()) return;
    handle_.resume();
    if (handle_.done() && handle_.promise().error) {
        auto error = std::exchange(handle_.promise().error, nullptr);
        std::rethrow_exception(error);
    }
}

bool Routine::Tick(double now, std::int64_t frame) {
    if (!handle_ || handle_.done()) return false;
    // Follows the child links to the routine that is really waiting; its callers stay suspended
    // until it ends.
    Handle inner = handle_;
    while (inner.promise().child) inner = inner.promise().child;
    auto& p = inner.promise();
    if (frame < p.wakeFrame || now < p.wakeTime) return true;
    if (p.wakeCondition && !p.wakeCondition()) return true;
    // Must precede resume, which may store the next condition here, or end this routine and let
    // its caller destroy the promise. Afterwards only handle_ is used.
    p.wakeCondition = nullptr;
    inner.resume();
    if (handle_.done()) {
        if (handle_.promise().error) {
            auto error = std::exchange(handle_.promise().error, nullptr);
            std::rethrow_exception(error);
        }
        return false;
    }
    return true;
}

}  // namespace engine
