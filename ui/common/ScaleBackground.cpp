/*
 * Works out one scale factor per axis from the camera's view and the sprite's size and applies it
 * at start; the axes are independent, so the picture's proportions may change.
 */
#include "ui/common/ScaleBackground.h"

#include "platform/engine/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"

using namespace Engine;

namespace Quavera::UI {

Vec2 ScaleBackground::CoverScale(float orthographicSize, float aspect, Vec2 spriteSize) {
    const float height = 2 * orthographicSize;
    // Half-height 5 at aspect 0.5 is a view of 5 by 10; a sprite of 4 by 5 then gets {1.25, 2}.
    return {spriteSize.x > 0 ? height * aspect / spriteSize.x : 1.0f,
            spriteSize.y > 0 ? height / spriteSize.y : 1.0f};
}

void ScaleBackground::Start() {
    const SpriteRenderer* sprite = gameObject().GetComponent<SpriteRenderer>();
    const Camera* camera = Camera::main(world());
    if (!sprite || !camera) return;
    transform().localScale = CoverScale(camera->orthographicSize, camera->aspect(), sprite->drawnSize());
}

}  // namespace Quavera::UI
