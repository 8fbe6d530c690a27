#pragma once
#include "platform/engine/Tween.h"
#include "platform/render/Camera.h"
#include "platform/render/ShapeRenderer.h"
#include "platform/render/SpriteRenderer.h"

namespace Engine::Tweens {

// Tweens of what the world draws; each targets the component, so it stops when the component goes.
Tween Tint(SpriteRenderer& sprite, Color to, float duration);     // colour and alpha together
Tween Fade(SpriteRenderer& sprite, float alpha, float duration);  // alpha only, the colour stays
Tween Tint(ShapeRenderer& shape, Color to, float duration);       // the main colour (gradient end untouched)
Tween Fade(ShapeRenderer& shape, float alpha, float duration);    // both gradient colours' alpha to `alpha`
Tween CameraSize(Camera& camera, float orthographicSize, float duration);  // zoom, world units

}  // namespace Engine::Tweens
