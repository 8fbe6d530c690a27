/*
 * Build gives each configured layer a child object with a sprite, and keeps handles to both beside
 * the layer's position and parallax. Follow places the surviving layers from the camera's
 * position, at the end of Build and in each LateUpdate. Before Build, or once the camera is
 * destroyed, Follow leaves everything where it is.
 */
#include "gameplay/StageBackdrop.h"

#include <bit>
#include <string>

#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"

using namespace Engine;

namespace Quavera::GamePlay {

namespace {

// The lowest object layer the camera draws; 0 when it draws none.
int FirstLayerSeen(const Camera& camera) {
    // A mask of 0b1100 gives 2. Zero is handled apart because countr_zero would return the mask's
    // bit width.
    return camera.cullingMask == 0 ? 0 : std::countr_zero(camera.cullingMask);
}

}  // namespace

void StageBackdrop::Build(const Data::StageConfig& stage, Camera& camera) {
    camera_ = &camera;
    const int layer = FirstLayerSeen(camera);
    for (const Data::StageLayer& config : stage.layers) {
        GameObject& object = world().Create("imgStage_" + (config.name.empty() ? stage.name : config.name),
                                            &transform());
        object.layer = layer;
        SpriteRenderer& sprite = object.AddComponent<SpriteRenderer>();
        sprite.image = config.image;
        sprite.size = config.size;
        sprite.sortingOrder = config.sortingOrder;
        layers_.push_back({&object, &sprite, config.position, config.parallax});
    }
    Follow();
}

SpriteRenderer* StageBackdrop::sprite(std::size_t index) const {
    return index < layers_.size() ? layers_[index].sprite.get() : nullptr;
}

void StageBackdrop::LateUpdate() {
    Follow();
}

void StageBackdrop::Follow() {
    const Camera* camera = camera_.get();
    if (!camera) return;
    const Vec2 at = camera->transform().position();
    // With the camera at x = 10, a layer at x = 2 with parallax 0.25 lands at 10 * 0.75 + 2 = 9.5.
    for (const Layer& layer : layers_)
        if (GameObject* object = layer.object.get())
            object->transform().SetPosition(Place(at, layer.position, layer.parallax));
}

}  // namespace Quavera::GamePlay
