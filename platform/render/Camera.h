#pragma once
#include <cstdint>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Bounds.h"

namespace Engine {

class WorldRenderLayer;

// An orthographic view of the 2D world, centred on its object's world position (x, y); the object's
// rotation and scale are not used. While active and enabled it is listed in the world's WorldRenderLayer,
// which draws the cameras by depth. World y goes up; screen y goes down, in output pixels.
class Camera : public Component {
public:
    Camera() : sequence_(nextSequence_++) {}
    ~Camera() override;

    float orthographicSize = 5;  // half the visible height, world units
    Color backgroundColor = Color::Hex(0x140a2e);
    bool clearBackground = true;  // false: draws over what earlier cameras drew
    uint32_t cullingMask = ~0u;   // bit n on: draws objects whose layer is n
    float depth = 0;              // lower depth draws first; ties by creation order
    Rect viewport{0, 0, 1, 1};    // part of the output, 0..1 of its width and height, y down
    Vec2 screenSize{1080, 1920};  // output pixels when no render layer is there (tools, tests)

    // The first enabled camera tagged "MainCamera", else the first enabled camera; nullptr if none.
    static Camera* main(World& world);

    Vec2 outputSize() const;                     // pixels of the device the layer draws into, else screenSize
    Rect pixelRect() const;                      // the viewport in output pixels
    float aspect() const;                        // viewport width / height
    float pixelsPerUnit() const;                 // output pixels per world unit
    Vec2 WorldToScreenPoint(Vec2 world) const;   // output pixels, y down
    Vec2 ScreenToWorldPoint(Vec2 screen) const;  // world units, y up
    Affine WorldToScreenMatrix() const;
    Bounds VisibleWorldBounds() const;  // the world box the viewport shows
    bool Sees(int objectLayer) const {
        return objectLayer >= 0 && objectLayer < 32 && ((cullingMask >> objectLayer) & 1u);
    }
    uint64_t creationIndex() const { return sequence_; }

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class WorldRenderLayer;
    static inline uint64_t nextSequence_ = 0;
    uint64_t sequence_;
    WorldRenderLayer* layer_ = nullptr;
};

}  // namespace Engine
