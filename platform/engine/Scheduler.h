#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "platform/engine/Handle.h"
#include "platform/engine/Routine.h"

namespace Engine {

class Component;

// Delayed actions and routines. Each belongs to an owner object and dies with it; the world ticks the
// scheduler once a frame, after the components' updates.
class Scheduler {
public:
    enum class Clock { Scaled, Real };
    using Id = unsigned long long;

    // Runs action once after `seconds` (scaled game time unless Real); 0 runs it at this frame's tick.
    Id Delay(const Object& owner, double seconds, std::function<void()> action, Clock clock = Clock::Scaled);
    void Cancel(Id id);                        // no effect once it ran
    void CancelAll(const Object& owner);       // every delayed action and routine of the owner
    void StopRoutines(const Object& owner);    // the owner's routines only; its delayed actions stay

    // Runs a routine up to its first wait now, then steps it each tick; it ends with its owner, or when
    // the owner's object is deactivated.
    void Start(Component& owner, Routine routine);
    size_t pendingCount() const { return delays_.size() + routines_.size(); }

    void Tick();   // called by the world once per frame

private:
    struct Delayed {
        Id id;
        std::weak_ptr<const void> owner;
        const Object* ownerPtr;
        double remaining;
        long long sinceFrame;
        Clock clock;
        std::function<void()> action;
    };
    struct Running {
        Handle<Component> owner;
        const Object* ownerPtr;
        Routine routine;
    };
    std::vector<Delayed> delays_;
    std::vector<Running> routines_;
    std::vector<Running> started_;  // routines started during a tick join after it
    bool ticking_ = false;
    Id nextId_ = 1;
};

}  // namespace Engine
