/*
 * Owns a scene's objects in an unordered vector; each object stores its slot, so removal needs no
 * search. Roots are a separate list of plain pointers that Adopt and Release do not touch.
 */
#include "platform/engine/Scene.h"

#include <algorithm>

#include "platform/engine/GameObject.h"

namespace Engine {

Scene::~Scene() = default;

GameObject* Scene::FindRoot(std::string_view name) const {
    for (GameObject* g : roots_)
        if (g->name == name) return g;
    return nullptr;
}

void Scene::Adopt(std::unique_ptr<GameObject> object) {
    object->sceneSlot_ = objects_.size();
    objects_.push_back(std::move(object));
}

std::unique_ptr<GameObject> Scene::Release(GameObject& object) {
    // Swap with the last slot so removal stays O(1).
    const size_t slot = object.sceneSlot_;
    std::unique_ptr<GameObject> owned = std::move(objects_[slot]);
    // Skipped for the last slot, already emptied by the move above: writing its sceneSlot_ would
    // dereference null.
    if (slot + 1 != objects_.size()) {
        objects_[slot] = std::move(objects_.back());
        objects_[slot]->sceneSlot_ = slot;
    }
    objects_.pop_back();
    return owned;
}

void Scene::AddRoot(GameObject* object) { roots_.push_back(object); }
void Scene::RemoveRoot(GameObject* object) { std::erase(roots_, object); }

}  // namespace Engine
