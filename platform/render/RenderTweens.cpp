/*
 * Builds tweens that read and write a component's fields through lambdas holding plain references
 * to it. To takes a getter and a setter for a single value, while the shape Fade drives two alphas
 * from one 0 to 1 progress value and keeps their starts itself.
 */
#include "platform/render/RenderTweens.h"

#include <memory>

namespace Engine::Tweens {

Tween Tint(SpriteRenderer& sprite, Color to, float duration) {
    return To(
        sprite, [&sprite] { return sprite.color; }, [&sprite](Color c) { sprite.color = c; }, to, duration);
}

Tween Fade(SpriteRenderer& sprite, float alpha, float duration) {
    return To(
        sprite, [&sprite] { return sprite.color.a; }, [&sprite](float a) { sprite.color.a = a; }, alpha,
        duration);
}

Tween Tint(ShapeRenderer& shape, Color to, float duration) {
    return To(
        shape, [&shape] { return shape.color; }, [&shape](Color c) { shape.color = c; }, to, duration);
}

Tween Fade(ShapeRenderer& shape, float alpha, float duration) {
    // Both gradient ends move together; their start alphas are read at the first tick, as To reads its own.
    struct Start {
        float first = -1, second = -1;
    };
    // Shared, so copies of the lambda see the same starts and its const body can still write them.
    auto start = std::make_shared<Start>();
    return FromTo(
        shape, 0.0f, 1.0f,
        [&shape, start, alpha](float t) {
            // A negative first means not read yet, which relies on real alphas being 0 or more.
            if (start->first < 0) {
                start->first = shape.color.a;
                start->second = shape.gradientColor.a;
            }
            // From alphas 1 and 0.5 towards 0, t = 0.5 gives 0.5 and 0.25.
            shape.color.a = Lerp(start->first, alpha, t);
            shape.gradientColor.a = Lerp(start->second, alpha, t);
        },
        duration);
}

Tween CameraSize(Camera& camera, float orthographicSize, float duration) {
    return To(
        camera, [&camera] { return camera.orthographicSize; },
        [&camera](float s) { camera.orthographicSize = s; }, orthographicSize, duration);
}

}  // namespace Engine::Tweens
