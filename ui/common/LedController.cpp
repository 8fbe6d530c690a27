/*
 * Runs a stage light as a chain of one-second steps. Start takes the first; each step picks a new
 * angle and colour, tints the lamp and turns the beam, and the end of the turn starts the next
 * step.
 */
#include "ui/common/LedController.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Tween.h"
#include "platform/engine/World.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiTweens.h"

using namespace Engine;

namespace Quavera::UI {

Color LedController::RandomColor(World& world) {
    Random& random = world.visualRandom();
    const auto channel = [&random] { return static_cast<float>(random.Range(1, 255)) / 255.0f; };
    const float r = channel(), g = channel(), b = channel();
    return {r, g, b, 1};
}

void LedController::Start() {
    Step();
}

void LedController::Step() {
    const bool image = typeObject == TypeObject::Image;
    Transform* led = nullptr;
    if (image && imgLed) led = &imgLed->transform();
    if (!image && sprLed) led = &sprLed->transform();
    angle = image ? world().visualRandom().Range(angleBegin, angleEnd)
                  : world().visualRandom().Range(angleBeginSpr, angleEndSpr);
    const Color colour = RandomColor(world());
    if (image) {
        if (Image* lamp = imgLamp.get()) UiTweens::Tint(*lamp, colour, kStepSeconds).SetEase(Ease::Linear);
    } else if (SpriteRenderer* lamp = sprLamp.get()) {
        Tweens::To(
            *lamp, [lamp] { return lamp->color; }, [lamp](Color c) { lamp->color = c; }, colour, kStepSeconds)
            .SetEase(Ease::Linear);
    }
    // Only the finished turn calls Step again, so without a beam the lamp gets a single tint and
    // the chain ends.
    if (!led) return;
    // The turn may end after the component is gone, so its callback holds a handle and checks it.
    Handle<LedController> self(this);
    Tweens::Rotate(*led, angle, kStepSeconds).SetEase(Ease::Linear).OnComplete([self] {
        if (LedController* controller = self.get()) controller->Step();
    });
}

}  // namespace Quavera::UI
