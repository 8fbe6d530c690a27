#pragma once
#include <functional>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace Engine {
class SpriteRenderer;
}

namespace Quavera::GamePlay {

// The rating popup of a hit ("Sick!", "Good", ...): it pops from 1.3 times its rest size down to it with
// an overshoot in 0.1 s, rises a tenth of a unit over 0.95 s, fades out over its last 0.45 s and goes back
// to its pool. It lives in the strip under the receptors, so its whole life, pop included, fits that
// strip's 1.16 units. Animated here rather than by tweens, so a hit costs no allocation.
class RatingObject : public Engine::Component {
public:
    static constexpr float kPop = 0.1f;    // seconds
    static constexpr float kRise = 0.95f;  // seconds, also the popup's life
    static constexpr float kFadeAt = 0.5f;
    static constexpr float kRiseBy = 0.1f;   // world units
    static constexpr float kPopFrom = 1.3f;  // times the rest size, at the first frame

    Engine::SpriteRenderer* sprite = nullptr;  // set by the pool's factory
    float restScale = 0.5f;                    // the popup's scale once popped
    bool isLiteSprite = false;
    bool still = false;  // lite mode: shown at rest where it appears, neither popping nor rising

    // Shows `picture` at `position` (world), drawn above popups of a lower layer; `done` runs at the end (it
    // gives the popup back to its pool).
    void Play(const std::string& picture, Engine::Vec2 position, int layer, std::function<void()> done);
    void Update() override;

private:
    std::function<void()> done_;
    Engine::Vec2 start_;
    float age_ = 0;
};

}  // namespace Quavera::GamePlay
