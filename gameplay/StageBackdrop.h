#pragma once
#include <cstddef>
#include <vector>

#include "content/StageConfig.h"
#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Math.h"

namespace Engine {
class Camera;
class GameObject;
class SpriteRenderer;
}  // namespace Engine

namespace Quavera::GamePlay {

// The pictures of a stage behind the singers, one sprite per layer, with parallax: every frame each layer
// sits at camera position * (1 - parallax) + its own position, so a sky (parallax near 0) stays with the
// camera, the floor (1) stays with the characters standing on it and a foreground (above 1) slides past.
// The sprites are children of this component's object (placed in world units, so its position does not
// matter; leave its scale at 1), on the first layer the camera draws.
class StageBackdrop : public Engine::Component {
public:
    // Makes the layers' sprites for `stage` and places them for `camera`'s position now. Call once, after
    // adding the component; an empty stage makes nothing.
    void Build(const Data::StageConfig& stage, Engine::Camera& camera);

    // World position of a layer whose own position is `position`, with the camera at `camera`.
    static Engine::Vec2 Place(Engine::Vec2 camera, Engine::Vec2 position, float parallax) {
        return camera * (1 - parallax) + position;
    }

    std::size_t layerCount() const { return layers_.size(); }
    Engine::SpriteRenderer* sprite(std::size_t index) const;  // nullptr past the end or once destroyed

    void LateUpdate() override;

private:
    struct Layer {
        Engine::Handle<Engine::GameObject> object;
        Engine::Handle<Engine::SpriteRenderer> sprite;
        Engine::Vec2 position;
        float parallax = 1;
    };

    void Follow();

    Engine::Handle<Engine::Camera> camera_;
    std::vector<Layer> layers_;
};

}  // namespace Quavera::GamePlay
