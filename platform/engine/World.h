#pragma once
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Scheduler.h"

namespace Engine {

// A part of the engine that runs at fixed points of every frame (UI events, trigger contacts, tweens,
// drawing). Systems are owned by whoever added them and must outlive the world or be removed.
class FrameSystem {
public:
    virtual ~FrameSystem() = default;
    virtual void OnInput(World&) {}        // after input events are read, before any Update
    virtual void OnPostUpdate(World&) {}   // after every LateUpdate
    virtual void OnAnimate(World&) {}      // after the scheduler: tweens, rigs
    virtual void OnCommit(World&) {}       // after destroys and scene changes: commit the store
    virtual void OnRender(World&) {}       // then draw the frame: nothing is shown before it is on disk
    virtual void OnEndFrame(World&) {}     // last
    virtual void OnSceneChanged(World&) {} // a new scene was activated
};

// The parts of a frame, in order, as a frame report splits its time: reading events, the components and
// the scheduler, destroys and scene changes (with the store's commit), building the draw, presenting it.
enum class FramePhase { Events, Update, Scene, Draw, Present };

// Told as the frame enters each phase after Events (which the frame loop begins itself).
class FramePhaseObserver {
public:
    virtual ~FramePhaseObserver() = default;
    virtual void Enter(FramePhase phase) = 0;
};

// The running game: scenes and their objects, the frame loop, the scheduler and the services that the
// platform layers provide (renderer, audio, input, store), found by type.
//
// One frame: input -> Start of new components -> Update -> LateUpdate -> post-update systems ->
// scheduler -> animation systems -> destroys and scene changes -> commit -> render -> end of frame.
class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // Objects. Create puts the object under parent, else at the root of the scene being built, else of
    // the active scene. Destroy takes effect at the end of the frame.
    GameObject& Create(std::string name, Transform* parent = nullptr);
    void Destroy(GameObject& object);
    void Destroy(Component& component);
    void DontDestroyOnLoad(GameObject& object);   // moves the object's root into the persistent set

    // Scenes, by name and build index. Loads are applied at the end of the frame.
    void RegisterScene(std::string name, int buildIndex, SceneBuilder builder);
    void LoadScene(const std::string& name);
    void LoadScene(int buildIndex);
    void ReloadScene();
    std::shared_ptr<SceneLoad> LoadSceneAsync(const std::string& name);  // built now, activated when allowed
    Scene& activeScene() { return *active_; }
    Scene& persistentScene() { return *persistent_; }
    bool HasScene(const std::string& name) const;

    // Every live component of type T in the world, in creation order.
    template <typename T>
    T* FindObjectOfType() const {
        for (Component* c : updateList_)
            if (auto* t = dynamic_cast<T*>(c); t && c->isActiveAndEnabled() && !c->destroying_) return t;
        return nullptr;
    }
    GameObject* Find(std::string_view name) const;   // first active object with this name, by depth

    // One frame of `realSeconds` (the scaled delta is realSeconds * Time::timeScale).
    void Step(double realSeconds);
    void Quit() { quitRequested_ = true; }
    // Ends every scene, persistent objects last, with their OnDisable/OnDestroy. Call it while the
    // services the components use (audio, UI) still exist; the destructor calls it too.
    void Shutdown();
    bool quitRequested() const { return quitRequested_; }

    Scheduler& scheduler() { return scheduler_; }
    Random& rulesRandom() { return rulesRandom_; }
    Random& visualRandom() { return visualRandom_; }
    void Seed(uint64_t seed);

    void AddSystem(FrameSystem& system);
    void RemoveSystem(FrameSystem& system);
    // Not owned; nullptr: none. The renderer marks Present, the world the other phases.
    void SetPhaseObserver(FramePhaseObserver* observer) { phaseObserver_ = observer; }
    void MarkPhase(FramePhase phase) {
        if (phaseObserver_) phaseObserver_->Enter(phase);
    }

    // Services by type: the app provides them, components find them. Not owned.
    template <typename T>
    void SetService(T* service) { services_[std::type_index(typeid(T))] = service; }
    template <typename T>
    T* service() const {
        auto it = services_.find(std::type_index(typeid(T)));
        return it == services_.end() ? nullptr : static_cast<T*>(it->second);
    }

private:
    friend class GameObject;
    friend class Component;
    friend class Transform;
    void Wake(Component& c);                 // Awake if needed, then OnEnable if active and enabled
    void Sleep(Component& c);                // OnDisable if it was enabled
    void TearDown(GameObject& object);       // OnDisable/OnDestroy for the subtree, handles die
    void TearDown(Component& c);
    void ApplyDestroys();
    void ApplySceneChange();
    void UnloadActive();
    void Activate(std::unique_ptr<Scene> scene);
    std::unique_ptr<Scene> Build(const std::string& name);
    void RunStarts();
    void CompactUpdateList();

    struct SceneEntry {
        std::string name;
        int buildIndex;
        SceneBuilder builder;
    };
    std::vector<SceneEntry> sceneRegistry_;
    std::unique_ptr<Scene> active_;
    std::unique_ptr<Scene> persistent_;
    Scene* buildTarget_ = nullptr;
    std::string pendingLoad_;
    std::shared_ptr<SceneLoad> pendingAsync_;
    std::unique_ptr<Scene> heldScene_;       // built by LoadSceneAsync, waiting for activation

    std::vector<Component*> updateList_;     // awoken components in creation order; nullptr once gone
    std::vector<Handle<Component>> startQueue_;
    std::vector<Handle<GameObject>> destroyObjects_;
    std::vector<Handle<Component>> destroyComponents_;
    std::vector<FrameSystem*> systems_;
    FramePhaseObserver* phaseObserver_ = nullptr;
    std::map<std::type_index, void*> services_;
    Scheduler scheduler_;
    Random rulesRandom_{1};
    Random visualRandom_{2};
    bool quitRequested_ = false;
    bool updating_ = false;
};

}  // namespace Engine
