#include "platform/engine/Scheduler.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"

namespace Engine {

Scheduler::Id Scheduler::Delay(const Object& owner, double seconds, std::function<void()> action, Clock clock) {
    const Id id = nextId_++;
    delays_.push_back({id, owner.Token(), &owner, seconds, Time::frameCount, clock, std::move(action)});
    return id;
}

void Scheduler::Cancel(Id id) {
    for (auto& d : delays_)
        if (d.id == id) d.action = nullptr;
}

void Scheduler::CancelAll(const Object& owner) {
    for (auto& d : delays_)
        if (d.ownerPtr == &owner) d.action = nullptr;
    StopRoutines(owner);
}

void Scheduler::StopRoutines(const Object& owner) {
    for (auto* list : {&routines_, &started_})
        for (auto& r : *list) {
            if (r.ownerPtr != &owner) continue;
            // A routine may stop itself from inside its own step (StopAllRoutines, or deactivating its
            // object); freeing its frame then would pull the stack from under it. During a tick it is
            // only cut from its owner, and freed once the tick's steps are over.
            if (ticking_) r.owner.reset();
            else r.routine = Routine();
        }
}

void Scheduler::Start(Component& owner, Routine routine) {
    if (!routine.Step()) return;
    Running running{Handle<Component>(&owner), &owner, std::move(routine)};
    (ticking_ ? started_ : routines_).push_back(std::move(running));
}

void Scheduler::Tick() {
    ticking_ = true;
    // Index loops: actions may add new delays while we walk the list.
    for (size_t i = 0; i < delays_.size(); ++i) {
        Delayed& d = delays_[i];
        if (!d.action || d.owner.expired()) {
            d.action = nullptr;
            continue;
        }
        // The frame that asked for the delay does not count towards it.
        if (Time::frameCount > d.sinceFrame)
            d.remaining -= d.clock == Clock::Scaled ? Time::deltaTime : Time::unscaledDeltaTime;
        if (d.remaining > 0) continue;
        auto action = std::move(d.action);
        d.action = nullptr;
        action();
    }
    std::erase_if(delays_, [](const Delayed& d) { return !d.action; });

    for (auto& r : routines_) {
        Component* owner = r.owner.get();
        if (!owner || owner->destroying() || !owner->gameObject().activeInHierarchy() ||
            owner->gameObject().destroying()) {
            r.routine = Routine();
            continue;
        }
        if (!r.routine.Done()) r.routine.Step();
    }
    std::erase_if(routines_, [](const Running& r) { return r.routine.Done() || !r.owner; });
    ticking_ = false;
    for (auto& r : started_) routines_.push_back(std::move(r));
    started_.clear();
}

}  // namespace Engine
