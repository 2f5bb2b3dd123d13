#pragma once
// Routines: C++20 coroutines that wait in game time.
//
//   engine::Routine Blink(Lamp* lamp) {
//       while (true) { lamp->Toggle(); co_await engine::WaitForSeconds{0.5}; }
//   }
//   component->StartRoutine(Blink(this));
//
// A routine belongs to the component that started it and stops (its frame is destroyed) when
// that component is destroyed. A routine may co_await another Routine, which runs at once and
// resumes the caller when it ends. Prefer member or free functions as coroutines: a capturing
// lambda coroutine outlives its captures.
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace engine {

// Resume after this many seconds of game time, and never in the same frame.
struct WaitForSeconds {
    double seconds = 0;
};
// Resume in the next frame.
struct NextFrame {};
// Resume in the first frame in which `condition` is true (checked once per frame).
struct WaitUntil {
    std::function<bool()> condition;
};

class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct promise_type {
        double wakeTime = 0;
        std::int64_t wakeFrame = 0;
        std::function<bool()> wakeCondition;
        Handle parent;
        Handle child;
        std::exception_ptr error;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        auto final_suspend() noexcept {
            struct FinalAwaiter {
                bool await_ready() noexcept { return false; }
                std::coroutine_handle<> await_suspend(Handle self) noexcept {
                    Handle caller = self.promise().parent;
                    if (caller) {
                        caller.promise().child = {};
                        return caller;
                    }
                    return std::noop_coroutine();
                }
                void await_resume() noexcept {}
            };
            return FinalAwaiter{};
        }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }

        std::suspend_always await_transform(WaitForSeconds wait);
        std::suspend_always await_transform(NextFrame);
        std::suspend_always await_transform(WaitUntil wait);
        auto await_transform(Routine&& sub) {
            struct SubAwaiter {
                Routine sub;
                bool await_ready() { return !sub.handle_ || sub.handle_.done(); }
                std::coroutine_handle<> await_suspend(Handle caller) {
                    sub.handle_.promise().parent = caller;
                    caller.promise().child = sub.handle_;
                    return sub.handle_;
                }
                void await_resume() {
                    if (sub.handle_ && sub.handle_.promise().error) std::rethrow_exception(sub.handle_.promise().error);
                }
            };
            return SubAwaiter{std::move(sub)};
        }
    };

    Routine() = default;
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            Reset();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    bool valid() const { return static_cast<bool>(handle_); }
    bool done() const { return !handle_ || handle_.done(); }

    // Runner side: resumes the innermost awaited routine if its wait is over. Returns true while
    // the routine still has work. An exception escaping the routine is rethrown here once.
    bool Tick(double now, std::int64_t frame);
    // Runs the routine up to its first wait.
    void Begin();

private:
    explicit Routine(Handle handle) : handle_(handle) {}
    void Reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

}  // namespace engine
