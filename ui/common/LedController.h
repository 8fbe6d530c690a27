#pragma once
#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Math.h"

namespace Engine {
class Image;
class SpriteRenderer;
}  // namespace Engine

namespace Quavera::UI {

// Stage lights: a beam swings to a random angle between its two limits, linearly over kStepSeconds, and
// its lamp takes a random colour meanwhile, step after step for as long as it lives. The Image variant
// drives UI images, the SpriteRenderer variant scene sprites.
class LedController : public Engine::Component {
public:
    enum class TypeObject { Image = 0, SpriteRenderer = 1 };
    static constexpr float kStepSeconds = 1;

    TypeObject typeObject = TypeObject::Image;
    Engine::Handle<Engine::Image> imgLed, imgLamp;
    float angleBegin = -30, angleEnd = 30;  // degrees
    Engine::Handle<Engine::SpriteRenderer> sprLed, sprLamp;
    float angleBeginSpr = -30, angleEndSpr = 30;  // degrees
    float angle = 0;                              // the current step's target

    // A lamp colour: red, green and blue each a whole number from 1 to 254 over 255, opaque.
    static Engine::Color RandomColor(Engine::World& world);

    void Start() override;

private:
    void Step();
};

}  // namespace Quavera::UI
