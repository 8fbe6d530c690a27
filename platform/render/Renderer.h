#pragma once
#include <cstdint>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Bounds.h"
#include "platform/render/RenderDevice.h"

namespace Engine {

class Camera;
class TextureCache;
class WorldRenderLayer;

// What a renderer needs to draw itself for one camera. The vertex and index buffers are scratch space,
// empty at every call, kept by the layer so drawing a frame allocates nothing.
struct DrawContext {
    RenderDevice& device;
    TextureCache& textures;
    const Camera& camera;
    Affine view;  // world units -> output pixels of this camera
    std::vector<Vertex>& vertices;
    std::vector<int>& indices;
    const Texture* circle;  // a white disc with a soft edge, for round particles
};

// A component the world's cameras draw: sprites, shapes, particle systems. While active and enabled it is
// listed in the world's WorldRenderLayer (world.service<WorldRenderLayer>(), set before the scene is
// built). Draw order: sortingLayer, then sortingOrder, then creation order; higher draws on top.
class Renderer : public Component {
public:
    Renderer() : sequence_(nextSequence_++) {}
    ~Renderer() override;

    int sortingLayer = 0;
    int sortingOrder = 0;

    uint64_t creationIndex() const { return sequence_; }
    // The world-space box this renderer covers this frame; the layer skips it when no camera sees the box.
    virtual Bounds WorldBounds() const = 0;
    // Draws into ctx.device with ctx.view; called only between BeginFrame and EndFrame.
    virtual void Draw(DrawContext& ctx) = 0;

    void OnEnable() final;
    void OnDisable() final;

    // Sorting key order: layer, order, creation.
    static bool DrawsBefore(const Renderer& a, const Renderer& b) {
        if (a.sortingLayer != b.sortingLayer) return a.sortingLayer < b.sortingLayer;
        if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
        return a.sequence_ < b.sequence_;
    }

protected:
    WorldRenderLayer* layer() const { return layer_; }  // nullptr while not listed

private:
    friend class WorldRenderLayer;
    static inline uint64_t nextSequence_ = 0;
    uint64_t sequence_;
    WorldRenderLayer* layer_ = nullptr;
    size_t slot_ = 0;  // index in the layer's list
};

}  // namespace Engine
