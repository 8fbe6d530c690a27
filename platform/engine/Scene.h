#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Engine {

class GameObject;
class World;

// The objects of one loaded scene (or the persistent set that outlives scene changes). It owns every
// object in it, at any depth; roots are those without a parent.
class Scene {
public:
    Scene(std::string name, int buildIndex) : name_(std::move(name)), buildIndex_(buildIndex) {}
    ~Scene();

    const std::string& name() const { return name_; }
    int buildIndex() const { return buildIndex_; }
    bool live() const { return live_; }     // activated: its objects get the lifecycle calls
    const std::vector<GameObject*>& roots() const { return roots_; }
    size_t objectCount() const { return objects_.size(); }
    GameObject* FindRoot(std::string_view name) const;

private:
    friend class World;
    friend class GameObject;
    friend class Transform;
    void Adopt(std::unique_ptr<GameObject> object);   // takes ownership
    std::unique_ptr<GameObject> Release(GameObject& object);
    void AddRoot(GameObject* object);
    void RemoveRoot(GameObject* object);

    std::string name_;
    int buildIndex_;
    bool live_ = false;
    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<GameObject*> roots_;
};

// Builds a scene's objects: the scene's "layout", written in C++.
using SceneBuilder = std::function<void(World& world)>;

// Progress of a scene loaded in the background. The new scene is built but held back until
// allowSceneActivation is true; progress stops at 0.9 while it waits, as a loading bar expects.
struct SceneLoad {
    std::string sceneName;
    float progress = 0;
    bool allowSceneActivation = true;
    bool isDone = false;
};

}  // namespace Engine
