/*
 * Keeps the tree of transforms, the scene lists and the active state of objects in step. Transform
 * holds the parent and child links, and an object without a parent sits in its scene's root list
 * instead. World values are computed on demand by walking up the parents, so nothing needs
 * refreshing after a local value changes. Changes of parent or active flag end in RefreshActive,
 * which walks down the tree and tells the world which components to wake or put to sleep.
 */
#include "platform/engine/GameObject.h"

#include <algorithm>

#include "platform/engine/Log.h"
#include "platform/engine/World.h"

namespace Engine {

int Transform::GetSiblingIndex() const {
    const auto& list = parent_ ? parent_->children_ : std::vector<Transform*>{};
    if (!parent_) {
        const auto& roots = owner_->scene()->roots();
        return static_cast<int>(std::find(roots.begin(), roots.end(), owner_) - roots.begin());
    }
    return static_cast<int>(std::find(list.begin(), list.end(), this) - list.begin());
}

// The index counts places after the object itself is taken out: moving A to 1 in A, B, C gives B,
// A, C. Values out of range are clamped to the ends.
void Transform::SetSiblingIndex(int index) {
    if (!parent_) {
        auto& roots = owner_->scene_->roots_;
        std::erase(roots, owner_);
        index = std::clamp(index, 0, static_cast<int>(roots.size()));
        roots.insert(roots.begin() + index, owner_);
        return;
    }
    auto& list = parent_->children_;
    std::erase(list, this);
    index = std::clamp(index, 0, static_cast<int>(list.size()));
    list.insert(list.begin() + index, this);
}

// Relies on the clamp in SetSiblingIndex to turn the huge index into the end of the list.
void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }
void Transform::SetAsFirstSibling() { SetSiblingIndex(0); }

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_) return;
    // Walks up from the new parent; meeting this object there would close a loop, and the upward
    // walks would never end.
    for (Transform* p = parent; p; p = p->parent_)
        if (p == this) {
            Log::Warn("cannot parent ", owner_->name, " under its own child ", parent->owner_->name);
            return;
        }
    // World values must be read before the links change, since they are computed through the old
    // parent.
    const Affine world = WorldMatrix();
    const float worldRotation = rotation();
    const Vec2 worldScale = lossyScale();

    if (parent_) std::erase(parent_->children_, this);
    else owner_->scene_->RemoveRoot(owner_);
    parent_ = parent;
    Scene* target = parent ? parent->owner_->scene_ : owner_->scene_;
    if (target != owner_->scene_) {
        // The subtree moves to the new parent's scene, which then owns it.
        std::vector<GameObject*> subtree;
        std::vector<Transform*> stack{this};
        while (!stack.empty()) {
            Transform* t = stack.back();
            stack.pop_back();
            subtree.push_back(t->owner_);
            for (Transform* c : t->children_) stack.push_back(c);
        }
        // Ownership moves object by object while scene_ still names the old scene, which Release
        // needs; SetSceneRecursive therefore comes after the loop.
        for (GameObject* g : subtree) target->Adopt(g->scene_->Release(*g));
        owner_->SetSceneRecursive(target);
    }
    if (parent) parent->children_.push_back(this);
    else target->AddRoot(owner_);

    if (worldPositionStays) {
        const Affine parentInv = parent ? parent->WorldMatrix().Inverse() : Affine{};
        localPosition = parentInv.Apply({world.tx, world.ty});
        localRotation = worldRotation - (parent ? parent->rotation() : 0.0f);
        const Vec2 ps = parent ? parent->lossyScale() : Vec2{1, 1};
        // World scale 3 under a parent of scale 2 becomes local 1.5; a zero parent scale gives 0
        // instead of a division by zero.
        localScale = {ps.x != 0 ? worldScale.x / ps.x : 0, ps.y != 0 ? worldScale.y / ps.y : 0};
    }
    // Comes last because it can run lifecycle callbacks, which should see the finished links,
    // scene and position.
    owner_->RefreshActive(parent ? parent->owner_->activeInHierarchy_ : target->live());
}

Transform* Transform::Find(std::string_view childName) const {
    for (Transform* c : children_)
        if (c->owner_->name == childName) return c;
    return nullptr;
}

Affine Transform::WorldMatrix() const {
    Affine m = LocalMatrix();
    // Each parent goes on the left, so a point passes through the local matrix first and the
    // root's last.
    for (const Transform* p = parent_; p; p = p->parent_) m = p->LocalMatrix() * m;
    return m;
}

Vec2 Transform::position() const {
    const Affine m = WorldMatrix();
    return {m.tx, m.ty};
}

void Transform::SetPosition(Vec2 world) {
    localPosition = parent_ ? parent_->WorldMatrix().Inverse().Apply(world) : world;
}

float Transform::rotation() const {
    float r = localRotation;
    for (const Transform* p = parent_; p; p = p->parent_) r += p->localRotation;
    return r;
}

Vec2 Transform::lossyScale() const {
    Vec2 s = localScale;
    for (const Transform* p = parent_; p; p = p->parent_) s = s.Scaled(p->localScale);
    return s;
}

GameObject::GameObject(World& world, Scene* scene, std::string name_)
    : name(std::move(name_)), world_(&world), scene_(scene) {
    transform_.owner_ = this;
}

GameObject::~GameObject() = default;

GameObject* GameObject::parentObject() const {
    return transform_.parent_ ? transform_.parent_->owner_ : nullptr;
}

void GameObject::SetActive(bool active) {
    if (active == activeSelf_) return;
    activeSelf_ = active;
    const GameObject* parent = parentObject();
    RefreshActive(parent ? parent->activeInHierarchy_ : scene_->live());
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    // The owner is set before Wake, because a component reaches its object and world through it.
    component->owner_ = this;
    Component& c = *component;
    components_.push_back(std::move(component));
    if (activeInHierarchy_) world_->Wake(c);
}

// Stops where the state does not change, as the children's states then already match.
void GameObject::RefreshActive(bool parentActive) {
    const bool now = parentActive && activeSelf_ && scene_->live();
    if (now == activeInHierarchy_) return;
    activeInHierarchy_ = now;
    // Index loops: lifecycle calls may add components or children while we walk.
    for (size_t i = 0; i < components_.size(); ++i) {
        Component& c = *components_[i];
        if (c.destroying_) continue;
        if (now) {
            world_->Wake(c);
        } else {
            world_->Sleep(c);
            world_->scheduler().StopRoutines(c);  // even if the object is back on before the next tick
        }
        // Going on here would apply the outdated state to the remaining components and children.
        if (activeInHierarchy_ != now) return;  // a callback flipped us again; that call finished the work
    }
    for (size_t i = 0; i < transform_.children_.size(); ++i)
        transform_.children_[i]->owner_->RefreshActive(activeInHierarchy_);
}

void GameObject::SetSceneRecursive(Scene* scene) {
    scene_ = scene;
    for (Transform* c : transform_.children_) c->owner_->SetSceneRecursive(scene);
}

}  // namespace Engine
