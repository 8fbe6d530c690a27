#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Math.h"

namespace Engine {

class GameObject;
class Scene;

// Position, rotation and scale of an object relative to its parent; world units for scene objects.
// UI objects lay out through their RectTransform and use only the scale and rotation here.
class Transform {
public:
    Vec2 localPosition;
    float localZ = 0;          // draw depth hint for cameras that need it; sprites sort by their own order
    float localRotation = 0;   // degrees, counter-clockwise
    Vec2 localScale{1, 1};

    GameObject& gameObject() const { return *owner_; }
    Transform* parent() const { return parent_; }
    const std::vector<Transform*>& children() const { return children_; }
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int i) const { return children_.at(i); }
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);      // order among siblings is the UI's draw order
    void SetAsLastSibling();
    void SetAsFirstSibling();
    // Moves the object under another parent (nullptr: a root of its scene). With worldPositionStays the
    // object keeps its place in the world; otherwise it keeps its local values.
    void SetParent(Transform* parent, bool worldPositionStays = false);
    Transform* Find(std::string_view childName) const;  // direct child by name, nullptr if none

    Affine LocalMatrix() const { return Affine::Trs(localPosition, localRotation, localScale); }
    Affine WorldMatrix() const;
    Vec2 position() const;                 // world position
    void SetPosition(Vec2 world);
    float rotation() const;                // world rotation in degrees
    Vec2 lossyScale() const;               // world scale, ignoring skew

private:
    friend class GameObject;
    friend class World;
    GameObject* owner_ = nullptr;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
};

// A named thing in a scene: a transform, a set of components, children. Its scene owns it; create
// objects with World::Create and end them with World::Destroy.
class GameObject : public Object {
public:
    GameObject(World& world, Scene* scene, std::string name);
    ~GameObject() override;

    std::string name;
    std::string tag;  // trigger contacts and look-ups compare it
    int layer = 0;

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    World& world() const { return *world_; }
    Scene* scene() const { return scene_; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);          // lifecycle calls for the whole subtree happen at once
    bool destroying() const { return destroying_; }

    template <typename T, typename... Args>
    T& AddComponent(Args&&... args) {
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *owned;
        Attach(std::move(owned));
        return ref;
    }
    // First component of type T on this object, nullptr if none.
    template <typename T>
    T* GetComponent() const {
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroying_) return t;
        return nullptr;
    }
    template <typename T>
    T* GetComponentInChildren() const {
        if (auto* t = GetComponent<T>()) return t;
        for (auto* child : transform_.children())
            if (auto* t = child->gameObject().GetComponentInChildren<T>()) return t;
        return nullptr;
    }
    template <typename T>
    void GetComponentsInChildren(std::vector<T*>& out) const {
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroying_) out.push_back(t);
        for (auto* child : transform_.children()) child->gameObject().GetComponentsInChildren(out);
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    GameObject* parentObject() const;

private:
    friend class World;
    friend class Transform;
    friend class Scene;
    void Attach(std::unique_ptr<Component> component);
    void RefreshActive(bool parentActive);   // recomputes activeInHierarchy down the tree, calling the lifecycle
    void SetSceneRecursive(Scene* scene);

    World* world_;
    Scene* scene_;
    Transform transform_;
    std::vector<std::unique_ptr<Component>> components_;
    size_t sceneSlot_ = 0;            // index in the owning scene's object list
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;  // false until the object is in a live scene
    bool destroying_ = false;
};

}  // namespace Engine
