#pragma once
#include <memory>
#include <vector>

#include "platform/render/Camera.h"
#include "platform/render/RenderPipeline.h"
#include "platform/render/Renderer.h"
#include "platform/render/TextureCache.h"

namespace Engine {

// Draws the 2D world for every camera, before the UI. Renderers and cameras list themselves here while
// active and enabled, so nothing scans the scene per frame. The app makes one, adds it to the pipeline
// and sets it as the world's service before building scenes; it must outlive the world's objects or be
// removed first (it then forgets everything listed).
class WorldRenderLayer : public RenderLayer {
public:
    explicit WorldRenderLayer(TextureCache& textures) : textures_(textures) {}
    ~WorldRenderLayer() override;
    WorldRenderLayer(const WorldRenderLayer&) = delete;
    WorldRenderLayer& operator=(const WorldRenderLayer&) = delete;

    int renderOrder() const override { return 0; }
    // For each camera by depth: clears its viewport if asked, then draws what it sees in sorting order.
    void Draw(World& world, RenderDevice& device) override;

    void Add(Renderer& renderer);  // no effect when already listed
    void Remove(Renderer& renderer);
    void Add(Camera& camera);
    void Remove(Camera& camera);

    Camera* MainCamera() const;                                       // see Camera::main
    const std::vector<Camera*>& cameras() const { return cameras_; }  // creation order
    size_t rendererCount() const { return renderers_.size(); }
    // Renderers drawn in the last Draw, summed over cameras, after culling.
    size_t drawnLastFrame() const { return drawnLastFrame_; }

    TextureCache& textures() { return textures_; }
    RenderDevice& device() { return textures_.device(); }

private:
    const Texture* Circle(RenderDevice& device);

    TextureCache& textures_;
    std::vector<Renderer*> renderers_;  // sorted before each draw
    std::vector<Camera*> cameras_;
    std::vector<Camera*> drawOrder_;
    std::vector<Vertex> vertices_;
    std::vector<int> indices_;
    std::shared_ptr<Texture> circle_;
    bool circleTried_ = false;
    size_t drawnLastFrame_ = 0;
};

}  // namespace Engine
