#pragma once
#include <vector>

#include "platform/engine/World.h"
#include "platform/render/RenderDevice.h"

namespace Engine {

// Something that draws into the frame: the world's cameras, then each UI canvas. Lower order first.
class RenderLayer {
public:
    virtual ~RenderLayer() = default;
    virtual int renderOrder() const = 0;
    virtual void Draw(World& world, RenderDevice& device) = 0;
};

// Draws every layer once a frame. Headless runs switch drawing off except for the frames they capture.
class RenderPipeline : public FrameSystem {
public:
    explicit RenderPipeline(RenderDevice& device) : device_(device) {}
    void AddLayer(RenderLayer& layer);
    void RemoveLayer(RenderLayer& layer);
    void SetDrawing(bool drawing) { drawing_ = drawing; }
    bool drawing() const { return drawing_; }
    void SetClearColor(Color c) { clear_ = c; }
    RenderDevice& device() { return device_; }
    long long framesDrawn() const { return framesDrawn_; }

    void OnRender(World& world) override;

private:
    RenderDevice& device_;
    std::vector<RenderLayer*> layers_;
    Color clear_ = Color::Hex(0x140a2e);
    bool drawing_ = true;
    long long framesDrawn_ = 0;
};

}  // namespace Engine
