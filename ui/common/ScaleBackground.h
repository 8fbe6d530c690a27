#pragma once
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace Quavera::UI {

// Stretches the sprite on its object, once when it starts, to cover exactly the main camera's view.
class ScaleBackground : public Engine::Component {
public:
    // The scale that makes a sprite of `spriteSize` world units cover a view `orthographicSize` half-high
    // at `aspect` (width over height); 1 on an axis whose size is 0.
    static Engine::Vec2 CoverScale(float orthographicSize, float aspect, Engine::Vec2 spriteSize);

    void Start() override;
};

}  // namespace Quavera::UI
