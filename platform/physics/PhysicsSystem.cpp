/*
 * Keeps the list of enabled colliders and, on each step, works out which contacts began, lasted or
 * ended. A step measures the shapes, sweeps along one axis for overlapping pairs, sorts these by
 * key, merges them with the previous contacts and then sends the events. Contacts stay in key
 * order throughout, which both the merge and the binary search rely on. Handlers may remove
 * colliders while events go out, so Remove sends its own exits and the loop checks each event
 * again before delivering it.
 */
#include "platform/physics/PhysicsSystem.h"

#include <algorithm>

#include "platform/engine/GameObject.h"

namespace Engine {

PhysicsSystem::~PhysicsSystem() {
    // Colliders may outlive the system; with the pointer cleared, their destructors do not call
    // back into it.
    for (Collider2D* c : colliders_) c->system_ = nullptr;
}

PhysicsSystem::Key PhysicsSystem::KeyOf(const Collider2D& a, const Collider2D& b) {
    // Indices 7 and 3 give (3, 7) in either argument order. minmax returns references to
    // temporaries, so the copy into Key must happen in this same statement.
    return std::minmax(a.creationIndex(), b.creationIndex());
}

void PhysicsSystem::Add(Collider2D& collider) {
    if (collider.system_ == this) return;
    // A collider belongs to one system at a time; moving it ends its contacts in the old one.
    if (collider.system_) collider.system_->Remove(collider);
    collider.system_ = this;
    collider.slot_ = colliders_.size();
    colliders_.push_back(&collider);
}

void PhysicsSystem::Remove(Collider2D& collider) {
    if (collider.system_ != this) return;
    const size_t slot = collider.slot_;
    // The last collider fills the gap, so removal needs no search: taking slot 1 of 4 moves slot 3
    // to 1. The moved collider must learn its new slot, or its own removal would take out the
    // wrong entry.
    colliders_[slot] = colliders_.back();
    colliders_[slot]->slot_ = slot;
    colliders_.pop_back();
    collider.system_ = nullptr;
    // Tells a running event loop that contacts may have ended since it began.
    ++removals_;

    // Take its contacts out first: an exit handler may switch off more colliders, which lands back here.
    std::vector<Handle<Collider2D>> others;
    std::erase_if(contacts_, [&](const Contact& c) {
        if (c.a.get() == &collider)
            others.push_back(c.b);
        else if (c.b.get() == &collider)
            others.push_back(c.a);
        else
            return false;
        return true;
    });
    for (auto& h : others)
        if (Collider2D* other = h.get()) other->Tell(collider, Collider2D::Phase::Exit);
}

const PhysicsSystem::Contact* PhysicsSystem::Find(const Key& key) const {
    // The returned pointer holds only until contacts_ next changes.
    const auto it = std::lower_bound(contacts_.begin(), contacts_.end(), key,
                                     [](const Contact& c, const Key& k) { return c.key < k; });
    return it != contacts_.end() && it->key == key ? &*it : nullptr;
}

bool PhysicsSystem::InContact(const Collider2D& a, const Collider2D& b) const {
    return Find(KeyOf(a, b)) != nullptr;
}

void PhysicsSystem::OnPostUpdate(World&) {
    entries_.clear();
    Bounds spread;
    for (Collider2D* c : colliders_) {
        entries_.push_back({c, c->WorldShape()});
        spread.Add(entries_.back().shape.bounds.Center());
    }
    // Sweep along the longer side of the crowd (y on a portrait screen): only colliders whose ranges on
    // that axis meet are compared further.
    const bool alongY = spread.Size().y > spread.Size().x;
    auto lo = [alongY](const Bounds& b) { return alongY ? b.min.y : b.min.x; };
    auto hi = [alongY](const Bounds& b) { return alongY ? b.max.y : b.max.x; };
    order_.resize(entries_.size());
    // Indices are sorted instead of the entries, which carry whole shapes.
    for (size_t i = 0; i < order_.size(); ++i) order_[i] = static_cast<int>(i);
    std::sort(order_.begin(), order_.end(),
              [&](int p, int q) { return lo(entries_[p].shape.bounds) < lo(entries_[q].shape.bounds); });
    found_.clear();
    for (size_t i = 0; i < order_.size(); ++i) {
        const Entry& p = entries_[order_[i]];
        if (p.shape.bounds.empty()) continue;
        const float end = hi(p.shape.bounds);
        for (size_t j = i + 1; j < order_.size(); ++j) {
            const Entry& q = entries_[order_[j]];
            // Starts are in ascending order, so nothing later can reach p either: if p ends at 2,
            // a q starting at 3 ends the scan.
            if (lo(q.shape.bounds) > end) break;
            if (!p.collider->isTrigger && !q.collider->isTrigger) continue;
            if (&p.collider->gameObject() == &q.collider->gameObject()) continue;
            if (!p.shape.Overlaps(q.shape)) continue;
            const bool pFirst = p.collider->creationIndex() < q.collider->creationIndex();
            found_.push_back({KeyOf(*p.collider, *q.collider), pFirst ? p.collider : q.collider,
                              pFirst ? q.collider : p.collider});
        }
    }
    // The sweep finds pairs in order of position; the merge needs them in key order.
    std::sort(found_.begin(), found_.end());

    // Merge the pairs found with last frame's contacts, both in key order.
    events_.clear();
    // With old contacts (1,2), (1,5) and found pairs (1,5), (2,3), the merge gives exit (1,2),
    // stay (1,5), enter (2,3).
    next_.clear();
    auto old = contacts_.begin();
    for (const Pair& pair : found_) {
        for (; old != contacts_.end() && old->key < pair.key; ++old) events_.push_back({Phase::Exit, *old});
        if (old != contacts_.end() && old->key == pair.key) {
            events_.push_back({Phase::Stay, *old});
            next_.push_back(*old);
            ++old;
        } else {
            next_.push_back({pair.key, pair.a, pair.b});
            events_.push_back({Phase::Enter, next_.back()});
        }
    }
    for (; old != contacts_.end(); ++old) events_.push_back({Phase::Exit, *old});
    // The new contacts are in place before any handler runs, so InContact answers for this frame
    // and Remove can end a contact that has just begun.
    contacts_.swap(next_);

    // A handler may end a contact still waiting here (by switching a side off, which sends its exit then);
    // only look it up again once something was removed.
    const uint64_t removalsBefore = removals_;
    // An exit from the merge is no longer in contacts_, so Remove cannot have sent it already and
    // no lookup is needed.
    auto due = [&](const Event& e) {
        if (!e.contact.a.get() || !e.contact.b.get()) return false;
        return e.phase == Phase::Exit || removals_ == removalsBefore || Find(e.contact.key) != nullptr;
    };
    const std::vector<Event> events = std::move(events_);
    for (const Event& e : events) {
        if (due(e)) e.contact.a->Tell(*e.contact.b, e.phase);
        // Checked anew, because the first side's handlers may have ended the contact.
        if (due(e)) e.contact.b->Tell(*e.contact.a, e.phase);
    }
    events_ = std::move(events);
    events_.clear();
}

}  // namespace Engine
