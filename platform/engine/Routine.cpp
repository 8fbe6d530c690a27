/*
 * Runs coroutines in steps: each co_await records a wait in the promise, and Step tests that wait
 * and resumes the coroutine once it is over. A routine that awaits another owns it and steps it,
 * so only the outermost needs stepping from outside.
 */
#include "platform/engine/Routine.h"

#include "platform/engine/Log.h"
#include "platform/engine/Time.h"

namespace Engine {

void Routine::promise_type::unhandled_exception() {
    // A throwing routine ends; the frame loop goes on.
    Log::Error("a routine ended with an exception");
}

void WaitAwaiter::await_suspend(std::coroutine_handle<Routine::promise_type> h) {
    auto& p = h.promise();
    p.wait = kind;
    p.remaining = seconds;
    p.sinceFrame = Time::frameCount;
    p.until = std::move(until);
}

bool Routine::await_suspend(std::coroutine_handle<promise_type> parent) {
    // The child runs up to its first wait now, as a started routine does, so nesting adds no frame.
    auto child = std::make_unique<Routine>(std::move(*this));
    if (!child->Step()) return false;
    auto& p = parent.promise();
    p.wait = WaitKind::Child;
    p.child = std::move(child);
    return true;
}

bool Routine::Step() {
    if (Done()) return false;
    auto& p = h_.promise();
    switch (p.wait) {
        case WaitKind::None:
            break;
        case WaitKind::Scaled:
        case WaitKind::Real:
            // A 0.05 s wait begun in frame 10 loses nothing then; at 0.02 s a frame it ends in
            // frame 13.
            if (Time::frameCount > p.sinceFrame)
                p.remaining -= p.wait == WaitKind::Scaled ? Time::deltaTime : Time::unscaledDeltaTime;
            if (p.remaining > 0) return true;
            break;
        case WaitKind::NextFrame:
            if (Time::frameCount <= p.sinceFrame) return true;
            break;
        case WaitKind::Until:
            if (!p.until || !p.until()) return true;
            break;
        case WaitKind::Child:
            if (p.child && p.child->Step()) return true;
            p.child.reset();
            break;
    }
    // Cleared before resuming, because the coroutine records its next wait during resume().
    p.wait = WaitKind::None;
    p.until = nullptr;
    h_.resume();
    return !h_.done();
}

}  // namespace Engine
