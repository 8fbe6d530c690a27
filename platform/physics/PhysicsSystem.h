#pragma once
#include <cstdint>
#include <utility>
#include <vector>

#include "platform/engine/World.h"
#include "platform/physics/Collider2D.h"

namespace Engine {

// Finds overlapping colliders once a frame, after every LateUpdate, and tells both objects' listeners:
// enter on the first frame, stay on each later one, exit when apart or when a collider is disabled or
// destroyed (then only the other side hears it, at once). Events go out in creation order of the pairs,
// so a seeded run replays the same. The app adds it as a system and as the world's service.
class PhysicsSystem : public FrameSystem {
public:
    PhysicsSystem() = default;
    ~PhysicsSystem() override;
    PhysicsSystem(const PhysicsSystem&) = delete;
    PhysicsSystem& operator=(const PhysicsSystem&) = delete;

    void OnPostUpdate(World& world) override;

    void Add(Collider2D& collider);     // no effect when already listed
    void Remove(Collider2D& collider);  // ends its contacts: exits to the other sides
    size_t colliderCount() const { return colliders_.size(); }
    size_t contactCount() const { return contacts_.size(); }
    bool InContact(const Collider2D& a, const Collider2D& b) const;

private:
    using Key = std::pair<uint64_t, uint64_t>;  // creation indices, lower first
    using Phase = Collider2D::Phase;
    struct Contact {
        Key key;
        Handle<Collider2D> a, b;  // a has the lower creation index
    };
    struct Entry {
        Collider2D* collider;
        ColliderShape shape;
    };
    struct Pair {
        Key key;
        Collider2D* a;
        Collider2D* b;
        bool operator<(const Pair& o) const { return key < o.key; }
    };
    struct Event {
        Phase phase;
        Contact contact;
    };
    static Key KeyOf(const Collider2D& a, const Collider2D& b);
    const Contact* Find(const Key& key) const;

    std::vector<Collider2D*> colliders_;
    std::vector<Contact> contacts_;  // in key order
    uint64_t removals_ = 0;
    // Scratch of each step, kept to save allocations.
    std::vector<Entry> entries_;
    std::vector<int> order_;
    std::vector<Pair> found_;
    std::vector<Contact> next_;
    std::vector<Event> events_;
};

}  // namespace Engine
