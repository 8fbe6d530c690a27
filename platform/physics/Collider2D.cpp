/*
 * Turns boxes and discs on game objects into world shapes, tests two shapes for overlap and passes
 * contact events to the listeners on the same object. A shape is computed afresh from the object's
 * matrix on each call, so it follows moves, turns and scaling. Enabling a collider lists it with
 * the PhysicsSystem service; disabling or destroying it takes it off. That system sets and clears
 * system_, which therefore tells whether the collider is listed, and calls Tell on each side of a
 * contact.
 */
#include "platform/physics/Collider2D.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/physics/PhysicsSystem.h"

namespace Engine {
namespace {

float Cross(Vec2 a, Vec2 b) {
    return a.x * b.y - a.y * b.x;
}
float Dot(Vec2 a, Vec2 b) {
    return a.x * b.x + a.y * b.y;
}

// Separating axes: the edge normals of both parallelograms.
bool BoxesOverlap(const Vec2 (&p)[4], const Vec2 (&q)[4]) {
    const Vec2* shapes[2] = {p, q};
    for (const Vec2* s : shapes)
        for (int e = 0; e < 2; ++e) {
            // Two edges per shape are enough, because opposite sides of a parallelogram are
            // parallel and give the same axis.
            const Vec2 edge = s[e + 1] - s[e];
            const Vec2 axis{-edge.y, edge.x};
            // A zero axis projects everything to 0 and would pass for a gap, so a box with no
            // width or height skips it.
            if (axis.x == 0 && axis.y == 0) continue;
            float pMin = Dot(axis, p[0]), pMax = pMin, qMin = Dot(axis, q[0]), qMax = qMin;
            for (int i = 1; i < 4; ++i) {
                pMin = std::min(pMin, Dot(axis, p[i]));
                pMax = std::max(pMax, Dot(axis, p[i]));
                qMin = std::min(qMin, Dot(axis, q[i]));
                qMax = std::max(qMax, Dot(axis, q[i]));
            }
            // Ranges that just meet count as apart: [0, 1] and [1, 2] give 1 <= 1, so there is no
            // overlap.
            if (pMax <= qMin || qMax <= pMin) return false;
        }
    return true;
}

bool CircleBoxOverlap(Vec2 centre, float radius, const Vec2 (&box)[4]) {
    // The winding is that of the whole outline: a mirrored object turns it round.
    const float area = Cross(box[1] - box[0], box[3] - box[0]);
    // A flattened box never meets a disc. Leaving here also keeps the division by Dot(ab, ab)
    // below away from zero-length edges.
    if (area == 0) return false;
    bool inside = true;
    float nearest = std::numeric_limits<float>::max();
    for (int i = 0; i < 4; ++i) {
        const Vec2 a = box[i], ab = box[(i + 1) % 4] - a;
        // The inside test is needed for a small disc deep in a large box: with radius 1 in the
        // middle of a 10 by 10 box, the nearest edge is 5 away.
        if (Cross(ab, centre - a) * area <= 0) inside = false;
        const float t = std::clamp(Dot(centre - a, ab) / Dot(ab, ab), 0.0f, 1.0f);
        nearest = std::min(nearest, (centre - (a + ab * t)).Length());
    }
    return inside || nearest < radius;
}

}  // namespace

bool ColliderShape::Overlaps(const ColliderShape& o) const {
    if (!bounds.Overlaps(o.bounds)) return false;
    if (circle && o.circle) return (centre - o.centre).Length() < radius + o.radius;
    if (circle) return CircleBoxOverlap(centre, radius, o.corners);
    if (o.circle) return CircleBoxOverlap(o.centre, o.radius, corners);
    return BoxesOverlap(corners, o.corners);
}

ColliderShape BoxCollider2D::WorldShape() const {
    const Affine m = transform().WorldMatrix();
    const Vec2 lo = offset - size * 0.5f, hi = offset + size * 0.5f;
    ColliderShape s;
    // The corners must run round the outline, because the overlap tests take neighbouring entries
    // as edges.
    s.corners[0] = m.Apply({lo.x, hi.y});
    s.corners[1] = m.Apply(hi);
    s.corners[2] = m.Apply({hi.x, lo.y});
    s.corners[3] = m.Apply(lo);
    for (Vec2 c : s.corners) s.bounds.Add(c);
    return s;
}

ColliderShape CircleCollider2D::WorldShape() const {
    const Affine m = transform().WorldMatrix();
    const Vec2 scale = transform().lossyScale();
    ColliderShape s;
    s.circle = true;
    s.centre = m.Apply(offset);
    // The absolute values keep a mirrored object's radius positive: radius 0.5 under scale (-2, 1)
    // gives 1.
    s.radius = std::max(0.0f, radius) * std::max(std::fabs(scale.x), std::fabs(scale.y));
    s.bounds = Bounds::FromMinMax(s.centre - Vec2{s.radius, s.radius}, s.centre + Vec2{s.radius, s.radius});
    return s;
}

Collider2D::~Collider2D() {
    if (system_) system_->Remove(*this);
}

void Collider2D::OnEnable() {
    // The service is looked up just at this moment; if there is none, the collider stays unlisted
    // until it is enabled again.
    if (auto* physics = world().service<PhysicsSystem>()) physics->Add(*this);
}

void Collider2D::OnDisable() {
    if (system_) system_->Remove(*this);
}

void Collider2D::RefreshListeners() {
    const auto& components = gameObject().components();
    const Component* last = components.empty() ? nullptr : components.back().get();
    // Replacing the last component leaves the count as it was, so the last pointer is compared
    // too.
    if (components.size() == listenersForCount_ && last == listenersForLast_) return;
    listeners_.clear();
    for (const auto& c : components)
        if (auto* l = dynamic_cast<TriggerListener*>(c.get()))
            listeners_.emplace_back(Handle<Component>(c.get()), l);
    listenersForCount_ = components.size();
    listenersForLast_ = last;
}

// Runs for one side of a contact. Exits are delivered even when a collider is unlisted, because
// Remove clears system_ before it sends them; enter and stay need both sides still listed.
void Collider2D::Tell(Collider2D& other, Phase phase) {
    RefreshListeners();
    if (listeners_.empty()) return;
    // A listener may add components or switch objects off; walk a copy and check each one as we go.
    const auto listeners = listeners_;
    for (const auto& [handle, listener] : listeners) {
        Component* c = handle.get();
        if (!c || !c->isActiveAndEnabled() || c->gameObject().destroying()) continue;
        // Once either collider is dead the walk ends, and the remaining listeners are not called.
        if (!IsAlive() || !other.IsAlive()) return;
        // A contact that an earlier listener ended (by switching a side off) has already sent its exit.
        if (phase != Phase::Exit && (!system_ || !other.system_)) return;
        switch (phase) {
            case Phase::Enter:
                listener->OnTriggerEnter2D(other);
                break;
            case Phase::Stay:
                listener->OnTriggerStay2D(other);
                break;
            case Phase::Exit:
                listener->OnTriggerExit2D(other);
                break;
        }
    }
}

}  // namespace Engine
