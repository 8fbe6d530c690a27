#pragma once
#include <cstdint>
#include <utility>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Math.h"
#include "platform/engine/Bounds.h"

namespace Engine {

class Collider2D;
class PhysicsSystem;

// A component that hears about trigger contacts of the colliders on its own object. Mix it into a
// component: class Pickup : public Component, public TriggerListener { ... }.
class TriggerListener {
public:
    virtual ~TriggerListener() = default;
    virtual void OnTriggerEnter2D(Collider2D& other) { (void)other; }  // the first frame of a contact
    virtual void OnTriggerStay2D(Collider2D& other) { (void)other; }   // every later frame of it
    virtual void OnTriggerExit2D(Collider2D& other) { (void)other; }   // apart, or `other` left the world
};

// A collider's area in world units this frame: a parallelogram (a box through its object's matrix) or a disc.
struct ColliderShape {
    bool circle = false;
    Vec2 corners[4];   // box: in order around the outline
    Vec2 centre;       // circle
    float radius = 0;  // circle
    Bounds bounds;

    bool Overlaps(const ColliderShape& other) const;  // touching edges do not count
};

// An area that reports contacts with others through the PhysicsSystem (world.service<PhysicsSystem>(),
// set before the scene is built). There is no collision response: pairs where at least one side is a
// trigger report enter/stay/exit to the TriggerListeners of both objects; two solid colliders report nothing.
class Collider2D : public Component {
public:
    Collider2D() : sequence_(nextSequence_++) {}
    ~Collider2D() override;

    Vec2 offset;  // local units from the object's origin
    bool isTrigger = true;

    virtual ColliderShape WorldShape() const = 0;
    bool OverlapsNow(const Collider2D& other) const { return WorldShape().Overlaps(other.WorldShape()); }
    uint64_t creationIndex() const { return sequence_; }

    void OnEnable() final;
    void OnDisable() final;  // the other side of each of its contacts gets an exit, once

private:
    friend class PhysicsSystem;
    enum class Phase { Enter, Stay, Exit };
    void Tell(Collider2D& other, Phase phase);  // calls this object's listeners about `other`
    void RefreshListeners();

    static inline uint64_t nextSequence_ = 0;
    uint64_t sequence_;
    PhysicsSystem* system_ = nullptr;
    size_t slot_ = 0;
    std::vector<std::pair<Handle<Component>, TriggerListener*>> listeners_;
    size_t listenersForCount_ = 0;  // the object's component count and last component when listed;
    const Component* listenersForLast_ = nullptr;  // a change in either means look again
};

// An axis-aligned box in the object's local space: turns and scales with the object.
class BoxCollider2D : public Collider2D {
public:
    Vec2 size{1, 1};  // local units
    ColliderShape WorldShape() const override;
};

// A disc in the object's local space; its radius scales with the larger of the object's world scales.
class CircleCollider2D : public Collider2D {
public:
    float radius = 0.5f;  // local units
    ColliderShape WorldShape() const override;
};

}  // namespace Engine
