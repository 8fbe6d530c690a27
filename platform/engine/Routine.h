#pragma once
#include <coroutine>
#include <functional>
#include <memory>
#include <utility>

namespace Engine {

// A timed routine written as a C++20 coroutine:
//
//   Routine CountDown(Text& label, int from) {
//       for (int n = from; n > 0; --n) { label.SetText(std::to_string(n)); co_await Wait(1.0f); }
//   }
//
// Routines are started with Component::StartRoutine and stepped by the Scheduler after the frame's
// updates. Waits count from the frame after they begin, in scaled time unless they say real time.
class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    enum class WaitKind { None, Scaled, Real, NextFrame, Until, Child };

    struct promise_type {
        WaitKind wait = WaitKind::None;
        double remaining = 0;             // seconds left for Scaled/Real
        long long sinceFrame = -1;        // frame in which the wait began; that frame's time does not count
        std::function<bool()> until;      // for Until
        std::unique_ptr<Routine> child;   // for Child: runs to its end first

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };

    Routine() = default;
    explicit Routine(Handle h) : h_(h) {}
    Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) { Reset(); h_ = std::exchange(o.h_, {}); }
        return *this;
    }
    ~Routine() { Reset(); }

    bool Done() const { return !h_ || h_.done(); }
    // Advances the routine if its wait is over; returns false once it has finished.
    bool Step();

    // co_await on a Routine runs it to its end before the caller goes on.
    bool await_ready() const noexcept { return Done(); }
    bool await_suspend(std::coroutine_handle<promise_type> parent);  // false: the child finished at once
    void await_resume() const noexcept {}

private:
    void Reset() {
        if (h_) h_.destroy();
        h_ = {};
    }
    Handle h_;
};

struct WaitAwaiter {
    Routine::WaitKind kind;
    double seconds = 0;
    std::function<bool()> until;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Routine::promise_type> h);
    void await_resume() const noexcept {}
};

inline WaitAwaiter Wait(double seconds) { return {Routine::WaitKind::Scaled, seconds, {}}; }           // scaled time
inline WaitAwaiter WaitRealtime(double seconds) { return {Routine::WaitKind::Real, seconds, {}}; }     // real time
inline WaitAwaiter NextFrame() { return {Routine::WaitKind::NextFrame, 0, {}}; }
inline WaitAwaiter WaitUntil(std::function<bool()> done) { return {Routine::WaitKind::Until, 0, std::move(done)}; }

}  // namespace Engine
