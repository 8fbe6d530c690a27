/*
 * Runs the frame loop and carries objects and scenes through their life, from Awake to freed
 * memory. Destroy and the load calls record requests; Step carries them out late in the frame, in
 * ApplyDestroys and then ApplySceneChange, once the component updates are over. Wake and TearDown
 * share updateList_, in which a component remembers its slot: teardown empties the slot and
 * CompactUpdateList closes the gaps later. Walks that run callbacks copy or take over the list, or
 * go by index, since a callback may change it.
 */
#include "platform/engine/World.h"

#include <algorithm>

#include "platform/engine/Log.h"
#include "platform/engine/Time.h"

namespace Engine {

// Both scenes start live, so objects created before the first load are active at once and Create
// has a scene to put them in.
World::World() : active_(std::make_unique<Scene>("", -1)), persistent_(std::make_unique<Scene>("Persistent", -1)) {
    persistent_->live_ = true;
    active_->live_ = true;
}

World::~World() { Shutdown(); }

void World::Shutdown() {
    // Every object gets its OnDisable/OnDestroy, the persistent ones last.
    if (!persistent_) return;
    UnloadActive();
    if (heldScene_) {
        for (GameObject* root : std::vector<GameObject*>(heldScene_->roots())) TearDown(*root);
        heldScene_.reset();
    }
    for (GameObject* root : std::vector<GameObject*>(persistent_->roots())) TearDown(*root);
    persistent_.reset();
}

void World::Seed(uint64_t seed) {
    rulesRandom_.Seed(seed);
    // Derives a different seed for the visual stream, so visual draws don't shift the rules'
    // sequence. The product wraps at 64 bits; seed 0 gives 0 for the rules and 1 for the visuals.
    visualRandom_.Seed(seed * 0x9E3779B97F4A7C15ull + 1);
}

GameObject& World::Create(std::string name, Transform* parent) {
    // A parent decides the scene even during a build; buildTarget_ matters only for root objects.
    Scene* scene = parent ? parent->gameObject().scene() : (buildTarget_ ? buildTarget_ : active_.get());
    auto owned = std::make_unique<GameObject>(*this, scene, std::move(name));
    GameObject& object = *owned;
    scene->Adopt(std::move(owned));
    if (parent) {
        object.transform_.parent_ = parent;
        parent->children_.push_back(&object.transform_);
    } else {
        scene->AddRoot(&object);
    }
    // A scene under construction is not live, so its roots come out inactive here and wait for
    // Activate.
    object.RefreshActive(parent ? parent->gameObject().activeInHierarchy() : scene->live());
    return object;
}

// Flags the whole subtree at once, so Step skips its components for the rest of the frame, but
// queues only the top object. A repeated call, or one on a child of an object already destroyed,
// returns early.
void World::Destroy(GameObject& object) {
    if (object.destroying_) return;
    std::vector<GameObject*> stack{&object};
    while (!stack.empty()) {
        GameObject* g = stack.back();
        stack.pop_back();
        g->destroying_ = true;
        for (auto& c : g->components_) c->destroying_ = true;
        for (Transform* t : g->transform_.children()) stack.push_back(&t->gameObject());
    }
    destroyObjects_.emplace_back(&object);
}

void World::Destroy(Component& component) {
    if (component.destroying_) return;
    component.destroying_ = true;
    destroyComponents_.emplace_back(&component);
}

void World::DontDestroyOnLoad(GameObject& object) {
    GameObject* root = &object;
    while (root->parentObject()) root = root->parentObject();
    if (root != &object) Log::Warn("DontDestroyOnLoad on ", object.name, " keeps its whole root ", root->name);
    if (root->scene_ == persistent_.get()) return;
    std::vector<GameObject*> subtree;
    std::vector<GameObject*> stack{root};
    while (!stack.empty()) {
        GameObject* g = stack.back();
        stack.pop_back();
        subtree.push_back(g);
        for (Transform* t : g->transform_.children()) stack.push_back(&t->gameObject());
    }
    root->scene_->RemoveRoot(root);
    // Ownership moves while each object still names its old scene; SetSceneRecursive must come
    // after this, or Release would be asked of the wrong scene.
    for (GameObject* g : subtree) persistent_->Adopt(g->scene_->Release(*g));
    root->SetSceneRecursive(persistent_.get());
    persistent_->AddRoot(root);
    root->RefreshActive(true);
}

void World::RegisterScene(std::string name, int buildIndex, SceneBuilder builder) {
    sceneRegistry_.push_back({std::move(name), buildIndex, std::move(builder)});
}

bool World::HasScene(const std::string& name) const {
    return std::any_of(sceneRegistry_.begin(), sceneRegistry_.end(),
                       [&](const SceneEntry& e) { return e.name == name; });
}

void World::LoadScene(const std::string& name) {
    if (!HasScene(name)) {
        Log::Error("no scene named ", name);
        return;
    }
    // Only the name is kept, so the last valid request of a frame wins, and an unknown name leaves
    // an earlier request standing.
    pendingLoad_ = name;
}

void World::LoadScene(int buildIndex) {
    for (const auto& e : sceneRegistry_)
        if (e.buildIndex == buildIndex) return LoadScene(e.name);
    Log::Error("no scene with build index ", buildIndex);
}

void World::ReloadScene() { LoadScene(active_->name()); }

std::shared_ptr<SceneLoad> World::LoadSceneAsync(const std::string& name) {
    auto load = std::make_shared<SceneLoad>();
    load->sceneName = name;
    if (!HasScene(name)) {
        Log::Error("no scene named ", name);
        // Marked done although nothing loads, so a caller polling isDone doesn't wait forever;
        // progress stays 0.
        load->isDone = true;
        return load;
    }
    if (heldScene_) {
        // Only one scene waits at a time; without this the new load would activate the old held scene.
        Log::Warn("background load of ", heldScene_->name(), " replaced by ", name);
        for (GameObject* root : std::vector<GameObject*>(heldScene_->roots())) TearDown(*root);
        heldScene_.reset();
    }
    pendingAsync_ = load;
    return load;
}

// Searches breadth first: all roots, the active scene's before the persistent ones, then their
// children. An inactive or dying object hides its whole subtree.
GameObject* World::Find(std::string_view name) const {
    std::vector<GameObject*> queue;
    for (GameObject* g : active_->roots()) queue.push_back(g);
    for (GameObject* g : persistent_->roots()) queue.push_back(g);
    for (size_t i = 0; i < queue.size(); ++i) {
        GameObject* g = queue[i];
        if (!g->activeInHierarchy() || g->destroying()) continue;
        if (g->name == name) return g;
        for (Transform* t : g->transform().children()) queue.push_back(&t->gameObject());
    }
    return nullptr;
}

void World::AddSystem(FrameSystem& system) {
    if (std::find(systems_.begin(), systems_.end(), &system) == systems_.end()) systems_.push_back(&system);
}

void World::RemoveSystem(FrameSystem& system) { std::erase(systems_, &system); }

void World::Wake(Component& c) {
    if (c.destroying_) return;
    if (!c.awoken_) {
        // Set before Awake runs, so a nested Wake can't call it twice.
        c.awoken_ = true;
        c.updateSlot_ = updateList_.size();
        updateList_.push_back(&c);
        c.Awake();
    }
    // Tested after Awake, which may have disabled or destroyed the component. One enabled again
    // after its Start is not queued a second time.
    if (c.enabled_ && !c.live_ && !c.destroying_ && c.owner_->activeInHierarchy()) {
        c.live_ = true;
        c.OnEnable();
        if (!c.started_) startQueue_.emplace_back(&c);
    }
}

void World::Sleep(Component& c) {
    if (!c.live_) return;
    c.live_ = false;
    c.OnDisable();
}

void World::TearDown(Component& c) {
    // OnDisable comes before OnDestroy. A component that never woke, as in a held scene, gets
    // neither.
    Sleep(c);
    if (c.awoken_) {
        c.awoken_ = false;
        c.OnDestroy();
        // The slot, not a search: tearing down a scene of n components stays O(n).
        if (c.updateSlot_ < updateList_.size() && updateList_[c.updateSlot_] == &c) updateList_[c.updateSlot_] = nullptr;
    }
    // Delayed actions drop their captures here, while the component still exists, not at the next
    // Tick.
    scheduler_.CancelAll(c);
    c.Kill();
}

// Parents go before children. This ends the objects' life but frees no memory; the scene owns them
// until Release or its own destruction.
void World::TearDown(GameObject& object) {
    object.destroying_ = true;
    for (size_t i = 0; i < object.components_.size(); ++i) TearDown(*object.components_[i]);
    for (size_t i = 0; i < object.transform_.children_.size(); ++i)
        TearDown(object.transform_.children_[i]->gameObject());
    object.Kill();
}

void World::ApplyDestroys() {
    // OnDestroy may destroy more; keep going until the queues stay empty.
    while (!destroyObjects_.empty() || !destroyComponents_.empty()) {
        // Taking the queue over lets OnDestroy add to the member list, which the next pass picks
        // up. Entries whose target has died meanwhile resolve to null and are skipped.
        auto components = std::move(destroyComponents_);
        destroyComponents_.clear();
        for (auto& h : components) {
            Component* c = h.get();
            if (!c) continue;
            TearDown(*c);
            auto& list = c->owner_->components_;
            std::erase_if(list, [c](const std::unique_ptr<Component>& p) { return p.get() == c; });
        }
        auto objects = std::move(destroyObjects_);
        destroyObjects_.clear();
        for (auto& h : objects) {
            GameObject* g = h.get();
            if (!g) continue;
            TearDown(*g);
            if (Transform* parent = g->transform_.parent_) std::erase(parent->children_, &g->transform_);
            else g->scene_->RemoveRoot(g);
            std::vector<GameObject*> stack{g}, subtree;
            while (!stack.empty()) {
                GameObject* x = stack.back();
                stack.pop_back();
                subtree.push_back(x);
                for (Transform* t : x->transform_.children_) stack.push_back(&t->gameObject());
            }
            Scene* scene = g->scene_;
            // Keeps the whole subtree allocated until every object has left the scene, then frees
            // it together.
            std::vector<std::unique_ptr<GameObject>> doomed;
            for (GameObject* x : subtree) doomed.push_back(scene->Release(*x));
        }
    }
}

void World::UnloadActive() {
    if (!active_) return;
    for (GameObject* root : std::vector<GameObject*>(active_->roots())) TearDown(*root);
    active_.reset();
}

// The name must be registered, since the lookup result is used unchecked; both load paths test
// HasScene first.
std::unique_ptr<Scene> World::Build(const std::string& name) {
    const auto it = std::find_if(sceneRegistry_.begin(), sceneRegistry_.end(),
                                 [&](const SceneEntry& e) { return e.name == name; });
    auto scene = std::make_unique<Scene>(it->name, it->buildIndex);
    // Objects made while building stay asleep: their Awake runs when the scene is activated.
    buildTarget_ = scene.get();
    it->builder(*this);
    buildTarget_ = nullptr;
    return scene;
}

void World::Activate(std::unique_ptr<Scene> scene) {
    UnloadActive();
    CompactUpdateList();
    active_ = std::move(scene);
    // Must precede the wake-up below: an object that an Awake creates at the root takes its active
    // state from this flag.
    active_->live_ = true;
    Time::timeSinceLevelLoad = 0;
    Log::Info("scene ", active_->name(), " active");
    for (GameObject* root : std::vector<GameObject*>(active_->roots())) root->RefreshActive(true);
    for (FrameSystem* s : std::vector<FrameSystem*>(systems_)) s->OnSceneChanged(*this);
}

void World::ApplySceneChange() {
    if (!pendingLoad_.empty()) {
        // Cleared before any callback runs, so a LoadScene made during unloading or Awake is kept
        // for the next frame.
        const std::string name = std::exchange(pendingLoad_, {});
        if (heldScene_) {
            // A direct load wins over a held background load.
            for (GameObject* root : std::vector<GameObject*>(heldScene_->roots())) TearDown(*root);
            heldScene_.reset();
        }
        // The old scene is freed before the new one is built, unlike a background load, where both
        // exist for a while. Activate's own unload then finds nothing to do.
        UnloadActive();
        Activate(Build(name));
        return;
    }
    // If activation is already allowed, building and activating happen in the same frame;
    // otherwise the flag is checked again each frame.
    if (pendingAsync_ && !heldScene_) {
        heldScene_ = Build(pendingAsync_->sceneName);
        pendingAsync_->progress = 0.9f;
    }
    if (pendingAsync_ && heldScene_ && pendingAsync_->allowSceneActivation) {
        // Emptied before Activate, so a background load requested by the new scene's Awake isn't
        // lost.
        auto load = std::move(pendingAsync_);
        Activate(std::move(heldScene_));
        load->progress = 1.0f;
        load->isDone = true;
    }
}

void World::RunStarts() {
    // Start may create components that need their own Start this frame; walk by index.
    for (size_t i = 0; i < startQueue_.size(); ++i) {
        Component* c = startQueue_[i].get();
        if (!c || c->started_ || c->destroying_) continue;
        if (!c->isActiveAndEnabled()) continue;  // stays asleep; OnEnable queues it again
        c->started_ = true;
        c->Start();
    }
    startQueue_.clear();
}

// Keeps creation order and renumbers the slots, on which TearDown relies to clear the right entry:
// [A, null, B] becomes [A, B] and B's slot goes from 2 to 1. Must not run while Step walks the
// list.
void World::CompactUpdateList() {
    std::erase(updateList_, nullptr);
    for (size_t i = 0; i < updateList_.size(); ++i) updateList_[i]->updateSlot_ = i;
}

void World::Step(double realSeconds) {
    Time::unscaledDeltaTime = static_cast<float>(realSeconds);
    // A timeScale changed during a frame takes effect in the next: 0.02 real seconds at scale 0.5
    // give 0.01 here.
    Time::deltaTime = static_cast<float>(realSeconds * Time::timeScale);
    Time::time += Time::deltaTime;
    Time::unscaledTime += realSeconds;
    Time::timeSinceLevelLoad += Time::deltaTime;
    // Counted before any callback, so delays made in this frame carry its number and Tick can
    // leave its time out.
    ++Time::frameCount;

    for (FrameSystem* s : std::vector<FrameSystem*>(systems_)) s->OnInput(*this);
    MarkPhase(FramePhase::Update);
    RunStarts();
    updating_ = true;
    // Taken after RunStarts, so components made by a Start are updated this frame; those woken
    // during Update lie beyond the count and wait.
    const size_t count = updateList_.size();
    for (size_t i = 0; i < count; ++i) {
        Component* c = updateList_[i];
        if (c && c->started_ && c->live_ && !c->destroying_) c->Update();
    }
    for (size_t i = 0; i < count; ++i) {
        Component* c = updateList_[i];
        // Checked again, because an Update may have disabled or destroyed the component.
        if (c && c->started_ && c->live_ && !c->destroying_) c->LateUpdate();
    }
    updating_ = false;
    for (FrameSystem* s : std::vector<FrameSystem*>(systems_)) s->OnPostUpdate(*this);
    scheduler_.Tick();
    for (FrameSystem* s : std::vector<FrameSystem*>(systems_)) s->OnAnimate(*this);
    MarkPhase(FramePhase::Scene);
    ApplyDestroys();
    ApplySceneChange();
    // Both limits must be passed: 300 slots with 129 empty shrink to 171, with 128 empty they
    // stay.
    if (updateList_.size() > 256 && std::count(updateList_.begin(), updateList_.end(), nullptr) > 128)
        CompactUpdateList();
    for (FrameSystem* s : std::vector<FrameSystem*>(systems_)) s->OnCommit(*this);
    MarkPhase(FramePhase::Draw);
    for (FrameSystem* s : std::vector<FrameSystem*>(systems_)) s->OnRender(*this);
    for (FrameSystem* s : std::vector<FrameSystem*>(systems_)) s->OnEndFrame(*this);
}

}  // namespace Engine
