#pragma once
#include "platform/engine/Handle.h"
#include "platform/engine/Routine.h"

namespace Engine {

class GameObject;
class Transform;
class World;

// Behaviour attached to a GameObject. The world calls the lifecycle in this order:
//   Awake      once, when the object is first active in a live scene (at once for objects added then)
//   OnEnable   each time the component becomes active and enabled
//   Start      once, before the component's first Update
//   Update     every frame while active and enabled; LateUpdate after every Update of the frame
//   OnDisable  each time it stops being active and enabled (also before OnDestroy)
//   OnDestroy  once, at the end of the frame in which it (or its object) was destroyed, if it was awoken
class Component : public Object {
public:
    ~Component() override = default;

    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const;
    World& world() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const;
    bool destroying() const { return destroying_; }   // Destroy was asked; gone at the end of the frame

    // Runs a routine on the scheduler; it ends with this component, or when its object is deactivated.
    void StartRoutine(Routine routine);
    void StopAllRoutines();

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

private:
    friend class GameObject;
    friend class World;
    GameObject* owner_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool live_ = false;        // OnEnable was called and OnDisable not yet
    bool destroying_ = false;  // Destroy was asked; gone at the end of the frame
    size_t updateSlot_ = 0;    // index in the world's update list while awoken
};

}  // namespace Engine
