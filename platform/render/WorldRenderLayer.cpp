/*
 * Keeps the lists of live renderers and cameras and draws the one through the other each frame.
 * Each listed object holds a pointer back to its layer, set by Add and cleared by Remove, and a
 * renderer also holds its index in the list. Draw sorts the renderers, orders the cameras by
 * depth, and for each camera clips, clears and draws what overlaps its view.
 */
#include "platform/render/WorldRenderLayer.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/GameObject.h"

namespace Engine {

// Either side may be destroyed first: a listed renderer takes itself off here, while a dying layer
// clears layer_ so that this does nothing.
Renderer::~Renderer() {
    if (layer_) layer_->Remove(*this);
}

void Renderer::OnEnable() {
    if (auto* layer = world().service<WorldRenderLayer>()) layer->Add(*this);
}

void Renderer::OnDisable() {
    if (layer_) layer_->Remove(*this);
}

WorldRenderLayer::~WorldRenderLayer() {
    for (Renderer* r : renderers_) r->layer_ = nullptr;
    for (Camera* c : cameras_) c->layer_ = nullptr;
}

void WorldRenderLayer::Add(Renderer& renderer) {
    if (renderer.layer_ == this) return;
    // A renderer is in one list at a time, because layer_ and slot_ can describe only one place.
    if (renderer.layer_) renderer.layer_->Remove(renderer);
    renderer.layer_ = this;
    renderer.slot_ = renderers_.size();
    renderers_.push_back(&renderer);
}

void WorldRenderLayer::Remove(Renderer& renderer) {
    if (renderer.layer_ != this) return;
    // Swap-remove keeps this O(1); the list is sorted again before the next draw anyway.
    const size_t slot = renderer.slot_;
    // With A, B, C listed, removing A moves C to index 0 and sets its slot_ to 0. Removing the
    // last entry assigns it to itself before the pop.
    renderers_[slot] = renderers_.back();
    renderers_[slot]->slot_ = slot;
    renderers_.pop_back();
    renderer.layer_ = nullptr;
}

void WorldRenderLayer::Add(Camera& camera) {
    if (camera.layer_ == this) return;
    if (camera.layer_) camera.layer_->Remove(camera);
    camera.layer_ = this;
    // Cameras may be enabled in any order, so each is inserted by creation index; MainCamera's
    // fallback to the front relies on this.
    const auto at = std::upper_bound(
        cameras_.begin(), cameras_.end(), &camera,
        [](const Camera* a, const Camera* b) { return a->creationIndex() < b->creationIndex(); });
    cameras_.insert(at, &camera);
}

void WorldRenderLayer::Remove(Camera& camera) {
    if (camera.layer_ != this) return;
    std::erase(cameras_, &camera);
    camera.layer_ = nullptr;
}

Camera* WorldRenderLayer::MainCamera() const {
    for (Camera* c : cameras_)
        if (c->gameObject().tag == "MainCamera") return c;
    return cameras_.empty() ? nullptr : cameras_.front();
}

const Texture* WorldRenderLayer::Circle(RenderDevice& device) {
    if (circleTried_) return circle_.get();
    // Set before the attempt, so a texture that could not be made is not tried again every frame.
    circleTried_ = true;
    // 64 px is enough for particles; larger ones are blurred a little at the edge, which suits them.
    constexpr int kSize = 64;
    std::vector<uint8_t> rgba(kSize * kSize * 4);
    const float r = kSize * 0.5f;
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            const float d = std::hypot(x + 0.5f - r, y + 0.5f - r);
            // Alpha falls from 1 to 0 over the outermost pixel: a pixel centre 31.25 from the
            // middle, with r = 32, gets 0.75, stored as 191.
            const float a = std::clamp(r - d, 0.0f, 1.0f);
            uint8_t* p = &rgba[(y * kSize + x) * 4];
            p[0] = p[1] = p[2] = 255;
            p[3] = static_cast<uint8_t>(a * 255.0f + 0.5f);
        }
    circle_ = device.CreateTexture(kSize, kSize, rgba);
    return circle_.get();
}

void WorldRenderLayer::Draw(World&, RenderDevice& device) {
    drawnLastFrame_ = 0;
    if (!std::is_sorted(renderers_.begin(), renderers_.end(),
                        [](const Renderer* a, const Renderer* b) { return Renderer::DrawsBefore(*a, *b); })) {
        std::sort(renderers_.begin(), renderers_.end(),
                  [](const Renderer* a, const Renderer* b) { return Renderer::DrawsBefore(*a, *b); });
        // Sorting moves entries, so slot_ must be renumbered or Remove would take out the wrong
        // renderer.
        for (size_t i = 0; i < renderers_.size(); ++i) renderers_[i]->slot_ = i;
    }
    // Sorting a copy leaves cameras_ in creation order, and the stable sort keeps that order among
    // cameras of equal depth.
    drawOrder_ = cameras_;
    std::stable_sort(drawOrder_.begin(), drawOrder_.end(),
                     [](const Camera* a, const Camera* b) { return a->depth < b->depth; });

    const Texture* circle = Circle(device);
    for (Camera* camera : drawOrder_) {
        const Rect clip = camera->pixelRect();
        if (clip.w <= 0 || clip.h <= 0 || camera->orthographicSize <= 0) continue;
        device.SetClip(&clip);
        if (camera->clearBackground) device.FillRect(clip, camera->backgroundColor.WithAlpha(1));
        const Bounds visible = camera->VisibleWorldBounds();
        DrawContext ctx{device,    textures_, *camera, camera->WorldToScreenMatrix(),
                        vertices_, indices_,  circle};
        for (Renderer* r : renderers_) {
            if (!camera->Sees(r->gameObject().layer)) continue;
            if (!visible.Overlaps(r->WorldBounds())) continue;
            // The scratch buffers are shared by all renderers, so each starts with them empty.
            vertices_.clear();
            indices_.clear();
            r->Draw(ctx);
            // Counts renderers that passed culling, even if their Draw returned early.
            ++drawnLastFrame_;
        }
    }
    device.SetClip(nullptr);
}

}  // namespace Engine
